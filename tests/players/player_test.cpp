#include <gtest/gtest.h>

#include "board/battle_layers.hpp"
#include "scene/board_prefabs.hpp"
#include "board/cube.hpp"
#include "scene/autopilot.hpp"
#include "platform/core/random.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/scene/text_mesh.hpp"
#include "player_fixture.hpp"
#include "players/plus_object.hpp"

class PlayerTest : public PlayerBattleTest {
 protected:
  // Presses at world point a on the floor, drags to b over a few frames, and lets go.
  void Drag(const Vector3& a, const Vector3& b, bool release = true) {
    auto screen = [](const Vector3& w) {
      Vector3 s = Camera::main->WorldToScreenPoint(w);
      return Vector2(s.x, s.y);
    };
    Input::PointerDown(screen(a));
    engine.Step();
    for (int k = 1; k <= 30; ++k) {
      Input::PointerMove(screen(Vec3::Lerp(a, b, static_cast<float>(k) / 10.0f)));
      engine.Step();
    }
    if (!release) return;
    Input::PointerUp(screen(b));
    engine.Step();
  }
  Player* User() { return cdg->listPlayer[0]; }
  // Puts plus objects with the numbers on the floor as this phase's plus map.
  std::vector<PlusObject*> Plus(const std::vector<int>& numbers) {
    std::vector<PlusObject*> out;
    float x = -6.0f;
    for (int n : numbers) {
      GameObject* go = pools->GetObject(PoolManager::NameObject::PlusObject);
      go->SetActive(true);
      go->transform()->SetPosition(Vector3(x, 1, 0));
      x += 4.0f;
      auto* o = go->GetComponent<PlusObject>();
      o->Number = n;
      cdg->plusMap->listPlusObject.push_back(o);
      out.push_back(o);
    }
    return out;
  }
};

TEST_F(PlayerTest, ActivationSetsLevelsNamesLayersAndLooksPerPlayer) {
  PlayerPrefs::SetInt("LevelPowerUp", 30);
  Build(4);
  Activate(4);
  EXPECT_EQ(User()->OneFaceNumber, 24);
  EXPECT_EQ(cdg->listPlayer[3]->OneFaceNumber, 24 - 0);  // 30 - 3 = 27, clamped
  cdg->listPlayer[3]->UpdateOneFaceNumberBot(2);
  EXPECT_EQ(cdg->listPlayer[3]->OneFaceNumber, 0);
  const auto names = PlayerPrefabs::NameLists();
  for (int id = 0; id < 4; ++id) {
    Player* p = cdg->listPlayer[static_cast<size_t>(id)];
    EXPECT_EQ(p->gameObject()->layer(), BattleLayers::Colour(id));
    EXPECT_EQ(p->IsBot, id != 0);
    EXPECT_NE(std::find(names[static_cast<size_t>(id)].begin(), names[static_cast<size_t>(id)].end(), p->myName),
              names[static_cast<size_t>(id)].end());
    EXPECT_EQ(p->nameText->text, p->myName);
    EXPECT_EQ(p->bulletNumberText->text, "0");
    EXPECT_EQ(p->canonRend->sharedMaterial, cdg->m_Turret[static_cast<size_t>(id)]);
    EXPECT_EQ(p->CurrentTurret != nullptr, true);
  }
  Frames(90);  // the pop-in ends at the level's size: 1.15 on levels 3 to 5
  EXPECT_NEAR(User()->transform()->localScale().x, 1.15f, 0.02f);
  EXPECT_EQ(User()->CurrentTurret, User()->TurretArray[0]);
  User()->UpdateTurret(7);
  EXPECT_TRUE(User()->TurretArray[7]->activeSelf());
  EXPECT_FALSE(User()->TurretArray[0]->activeSelf());
  EXPECT_EQ(User()->TurretArray.size(), static_cast<size_t>(PlayerPrefabs::kTurretCount));
}

TEST_F(PlayerTest, ALongShotCountShrinksToStayInsideItsDisc) {
  Build(2);
  Activate(2);
  Player* p = User();
  struct Case {
    int count;
    const char* text;
    float size;
  } cases[] = {{0, "0", 0.7f}, {999, "999", 0.7f}, {1000, "1000", 0.525f}, {24000, "24000", 0.42f}};
  for (const Case& c : cases) {
    p->SetNumber(c.count - p->bulletNumber);
    EXPECT_EQ(p->bulletNumberText->text, c.text);
    EXPECT_FLOAT_EQ(p->bulletNumberText->characterSize, c.size) << c.count;
  }
}

TEST_F(PlayerTest, UserDragThrowsTheWayTheFingerMovedAndSaturatesAtTwentyUnits) {
  Build();
  Activate(2);
  Frames(90);
  cdg->phaseGame = CanonDiceGame::PhaseGame::Dice;
  const Vector3 start(0, 0, -12);
  struct Case {
    Vector3 drag;
    Vector3 velocity;  // expected launch velocity
  } cases[] = {
      {Vector3(0, 0, 0), Vector3(0, 10, 0)},          // a tap: straight up
      {Vector3(0, 0, 20), Vector3(0, 30, 25)},        // full arc
      {Vector3(0, 0, 40), Vector3(0, 30, 25)},        // no further than 20
      {Vector3(10, 0, 0), Vector3(12.5f, 20, 0)},     // half, toward +x
  };
  // The level's first drag throws too: without aim mode there is nothing for a tap to wake.
  EXPECT_FALSE(User()->isFirstTap);
  for (const Case& c : cases) {
    User()->SetTypePlayer(Player::TypePlayer::Dice);
    Drag(start, start + c.drag);
    ASSERT_TRUE(User()->IsShootDice);
    const Vector3 v = User()->trajectory->initalVelocity;
    EXPECT_NEAR(v.x, c.velocity.x, 0.3f);
    EXPECT_NEAR(v.y, c.velocity.y, 0.01f);
    EXPECT_NEAR(v.z, c.velocity.z, 0.3f);
    ASSERT_EQ(User()->trajectory->currentListDice.size(), 1u);
    User()->trajectory->DisableDice();
    User()->IsShootDice = false;
    User()->StopAction();
  }
  auto throws = TakeEvents("throw");
  EXPECT_EQ(throws.size(), 4u);
}

TEST_F(PlayerTest, TouchPointsSwapOnANinetyDegreeBoard) {
  Build();
  Activate(2);
  const Vector3 floorPoint(3, 0, -7);
  Vector3 s = Camera::main->WorldToScreenPoint(floorPoint);
  Input::PointerMove(Vector2(s.x, s.y));
  Vector3 hit = User()->TouchRayCast();
  EXPECT_NEAR(hit.x, 3.0f, 0.01f);
  EXPECT_NEAR(hit.z, -7.0f, 0.01f);
  cdg->isMap90 = true;
  hit = User()->TouchRayCast();
  EXPECT_NEAR(hit.x, -7.0f, 0.01f);
  EXPECT_NEAR(hit.z, 3.0f, 0.01f);
  Input::PointerMove(Vector2(540, 100000));  // above the horizon
  EXPECT_EQ(User()->TouchRayCast(), Vec3::zero);
}

TEST_F(PlayerTest, ReadingDiceEarnsFaceTimesPlusUnlessDeadOrABoosterWasTaken) {
  Build();
  Activate(2);
  Frames(5);
  auto plus = Plus({40});
  struct Case {
    bool dead;
    PlusObject::BoosterType booster;
    int shots;
  } cases[] = {{false, PlusObject::BoosterType::Empty, 40 * 3}, {true, PlusObject::BoosterType::Empty, 0},
               {false, PlusObject::BoosterType::Booster_5_Bomb, 0}};
  for (const Case& c : cases) {
    Player* p = User();
    p->bulletNumber = 0;
    p->isDead = c.dead;
    plus[0]->SetBooster(c.booster);
    Dice* d = Throw(p, Vector3(0, 5, 0));
    p->trajectory->currentListDice.push_back(d);
    d->FaceNumber = 3;
    d->isFaceNumber = false;
    d->faceSameNumber = 3;
    d->plusObject = plus[0];
    p->UpdateDiceNumber();
    EXPECT_EQ(p->bulletNumber, c.shots);
    EXPECT_EQ(p->currentBoosterType, c.booster);
    auto events = TakeEvents("dice");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["faces"], nlohmann::json::array({3}));
    EXPECT_EQ(events[0]["plus"], nlohmann::json::array({40}));
    Frames(100);  // the floor number shows, then the dice leave
    EXPECT_TRUE(p->trajectory->currentListDice.empty());
    d->gameObject()->SetActive(false);
  }
  // No dice thrown: nothing changes.
  User()->isDead = false;
  User()->bulletNumber = 7;
  User()->UpdateDiceNumber();
  EXPECT_EQ(User()->bulletNumber, 7);
  EXPECT_TRUE(TakeEvents("dice").empty());
}

TEST_F(PlayerTest, BotTargetChoiceFollowsItsRankSlot) {
  Build(8);
  Activate(4);
  Player* bot = cdg->listPlayer[3];
  auto plus = Plus({90, 20, 55, 140});
  // Slots below the top pick the matching rank and leave the miss flag as it was.
  const int expected[3] = {20, 55, 90};
  for (int slot = 0; slot < 3; ++slot) {
    bot->shootIndex = slot;
    bot->isMissDice = slot == 1;
    EXPECT_EQ(bot->AI_GetPlusObject()->Number, expected[slot]);
    EXPECT_EQ(bot->isMissDice, slot == 1);
  }
  // The top slot keeps the largest with the miss flag about half the time, else a smaller one.
  int missLargest = 0;
  for (int i = 0; i < 400; ++i) {
    bot->shootIndex = 3;
    PlusObject* t = bot->AI_GetPlusObject();
    if (bot->isMissDice) {
      EXPECT_EQ(t->Number, 140);
      ++missLargest;
    } else {
      EXPECT_LT(t->Number, 140);
    }
  }
  EXPECT_NEAR(missLargest, 200, 40);
  // Ties resolve to the later object in list order.
  plus[0]->Number = 20;
  bot->shootIndex = 0;
  EXPECT_EQ(bot->AI_GetPlusObject(), plus[1]);
  plus[2]->Number = 20;
  EXPECT_EQ(bot->AI_GetPlusObject(), plus[2]);
  plus[2]->Number = 55;
  // A single object and an empty map do not break the choice.
  cdg->plusMap->listPlusObject = {plus[2]};
  bot->shootIndex = 2;
  EXPECT_EQ(bot->AI_GetPlusObject(), plus[2]);
  cdg->plusMap->listPlusObject.clear();
  EXPECT_EQ(bot->AI_GetPlusObject(), nullptr);
}

TEST_F(PlayerTest, ABotMeantToMissThrowsClearlyPastItsTargetAndAnHonestOneLandsOnIt) {
  Build(8);
  Activate(2);
  Player* bot = cdg->listPlayer[1];
  PlusObject* target = Plus({100})[0];
  target->transform()->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
  target->transform()->SetLocalScale(Vec3::one * 1.6f);
  int misses = 0, honest = 0, honestOn = 0;
  for (int trial = 0; trial < 16; ++trial) {
    SCOPED_TRACE(trial);
    Random::InitState(100 + trial);
    bot->shootIndex = 0;  // the only object is the largest: the bot keeps it, meant to miss half the time
    bot->SetTypePlayer(Player::TypePlayer::Dice);
    ASSERT_TRUE(engine.RunUntil([&] { return bot->IsDoneDice; }, 60 * 20));
    ASSERT_EQ(bot->trajectory->currentListDice.size(), 1u);
    const Dice* die = bot->trajectory->currentListDice[0];
    if (bot->isMissDice) {
      ++misses;
      EXPECT_EQ(die->plusObject, nullptr) << "a throw meant to miss came to rest on its target";
      // It came down beyond the target, not short of it.
      EXPECT_LT(die->transform()->position().z, -target->Radius());
    } else {
      ++honest;
      honestOn += die->plusObject == target ? 1 : 0;
    }
    bot->trajectory->DisableDice();
    bot->IsDoneDice = false;
  }
  EXPECT_GE(misses, 3);
  EXPECT_GE(honest, 3);
  EXPECT_GE(honestOn * 2, honest) << "honest throws should mostly land on the target";
}

TEST_F(PlayerTest, EveryLivingPlayerThrowsInEveryDicePhaseWithTheAutopilot) {
  Build(3);
  Activate(4);
  scene().CreateGameObject("Autopilot")->AddComponent<Autopilot>();
  cdg->listPlayer[2]->isDead = true;  // a dead player sits the phases out
  cdg->listPlayer[2]->gameObject()->SetActive(false);
  Frames(60);
  cdg->PHASE_DICE();
  int dicePhases = 0;
  CanonDiceGame::PhaseGame last = cdg->phaseGame;
  for (int frame = 0; frame < 60 * 60 && dicePhases < 4; ++frame) {
    engine.Step();
    if (cdg->phaseGame != last) {
      last = cdg->phaseGame;
      if (last == CanonDiceGame::PhaseGame::Shoot) ++dicePhases;
    }
  }
  ASSERT_GE(dicePhases, 3);
  auto throws = TakeEvents("throw");
  std::string all;
  int perPlayer[4] = {0, 0, 0, 0};
  for (auto& e : throws) perPlayer[e["player"].get<int>()]++;
  // Every living player threw (at least) once per finished dice phase, the dead one never.
  EXPECT_GE(perPlayer[0], dicePhases);
  EXPECT_GE(perPlayer[1], dicePhases);
  EXPECT_EQ(perPlayer[2], 0);
  EXPECT_GE(perPlayer[3], dicePhases);
}

TEST_F(PlayerTest, KilledPlayersCubesAllPassToTheKillerWhateverTheirHealth) {
  Build(25);  // cubes take three hits on levels 21 to 30
  Activate(2);
  BoardPieces board = SetUpBoardForTests(scene(), *cdg);
  const Prefab cubeTemplate = BoardPrefabs::CubeTemplate(board.looks);
  Player* bot = cdg->listPlayer[1];
  std::vector<Cube*> cubes;
  for (int i = 0; i < 6; ++i) {
    Cube* c = scene().Instantiate(cubeTemplate)->GetComponent<Cube>();
    c->battle = cdg;
    c->transform()->SetPosition(Vector3(static_cast<float>(i), 0.5f, 0));
    c->ChangeColorStart(1, 0);
    c->HealthIndex = 3;
    cubes.push_back(c);
  }
  ASSERT_EQ(bot->listCube.size(), 6u);
  bot->ChangeCubeToWinPlayer(0);
  EXPECT_TRUE(bot->listCube.empty());
  EXPECT_EQ(User()->listCube.size(), 6u);
  for (Cube* c : cubes) EXPECT_EQ(c->NumberID, 0);
  // Once the level is decided nothing passes any more; a player never takes its own cubes.
  gm->isComplete = true;
  User()->ChangeCubeToWinPlayer(1);
  EXPECT_EQ(User()->listCube.size(), 6u);
  gm->isComplete = false;
  User()->ChangeCubeToWinPlayer(0);
  EXPECT_EQ(User()->listCube.size(), 6u);
}

TEST_F(PlayerTest, ALevelEndedWithTheUsersDieInTheAirLeavesNoTurnOpenInTheNext) {
  Build(3);
  Activate(2);
  scene().CreateGameObject("Autopilot")->AddComponent<Autopilot>();
  Frames(60);
  cdg->PHASE_DICE();
  ASSERT_TRUE(engine.RunUntil([&] { return User()->IsShootDice && !User()->IsDoneDice; }, 60 * 20));

  // The level ends there, as a kill would end it, with a triple throw won but not yet used; the
  // next level activates the same cannons.
  User()->isMultiDice = true;
  cdg->HideObject();
  cdg->StopAllCoroutines();
  cdg->Refresh();
  Frames(5);
  Activate(2);
  EXPECT_TRUE(User()->isMultiDice) << "the triple throw was dropped at activation";
  TakeEvents("throw");
  cdg->PHASE_DICE();
  ASSERT_TRUE(engine.RunUntil([&] { return cdg->phaseGame == CanonDiceGame::PhaseGame::Shoot; }, 60 * 30))
      << "the first dice phase of the next level never finished";
  int perPlayer[2] = {0, 0};
  for (auto& e : TakeEvents("throw")) perPlayer[e["player"].get<int>()]++;
  EXPECT_EQ(perPlayer[0], 3) << "the kept triple throw launches three dice";
  EXPECT_GE(perPlayer[1], 1);
}
