/*
 * Checks a die's life from the throw to the number it reports, and how it affects the plus objects
 * it touches. Battle tests call Build, then Activate with a player count, and then throw. From
 * there they either turn the die by hand and ask for a new reading, or run the engine until the
 * die reports that it is done. Trigger contacts are sent by direct calls, so their order is fixed
 * by the test and not by the physics.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/scene/text_mesh.hpp"
#include "players/plus_object.hpp"
#include "player_fixture.hpp"

namespace {
// Rotations that turn face marker i (+y, -y, +x, -x, +z, -z) to point up.
const Vector3 kFaceUp[6] = {{0, 0, 0}, {180, 0, 0}, {0, 0, 90}, {0, 0, -90}, {-90, 0, 0}, {90, 0, 0}};

// A die carries one model per player id; this reads the texture from the model of the given id,
// whether or not that model is the active one.
std::shared_ptr<Texture2D> ShownTexture(Dice* d, int id) {
  return d->dices[static_cast<size_t>(id)]->GetComponent<MeshRenderer>()->sharedMaterial->GetTexture("_MainTex");
}
}  // namespace

class DiceTest : public PlayerBattleTest {
 protected:
  // A plus object from the pool, shown.
  PlusObject* ShownPlusObject() {
    GameObject* go = pools->GetObject(PoolManager::NameObject::PlusObject);
    go->SetActive(true);
    return go->GetComponent<PlusObject>();
  }
};

TEST_F(DiceTest, FaceReadingNamesTheFaceThatPointsUpWithTheThrowersTableAndTexture) {
  Build();
  Activate(4);
  // The expected texture index is one below the level, and level 0 takes index 24 at the far end:
  // 5 gives 4, 24 gives 23.
  struct Case {
    int id, level, texture;
  } cases[] = {{0, 0, 24}, {0, 5, 4}, {2, 24, 23}};
  for (const Case& c : cases) {
    Player* p = cdg->listPlayer[static_cast<size_t>(c.id)];
    p->OneFaceNumber = c.level;
    Dice* d = Throw(p, Vector3(0, 5, 0));
    // Player 2 is checked against its own texture set when that set has entries, and otherwise
    // against set 0, which also serves player 0.
    EXPECT_EQ(ShownTexture(d, c.id), cdg->diceFaces[2].size() && c.id == 2 ? cdg->diceFaces[2][static_cast<size_t>(c.texture)]
                                                                       : cdg->diceFaces[0][static_cast<size_t>(c.texture)])
        << "level " << c.level;
    for (int id = 0; id < 4; ++id) EXPECT_EQ(d->dices[static_cast<size_t>(id)]->activeSelf(), id == c.id);
    const auto table = PlayerPrefabs::FaceTables()[static_cast<size_t>(c.level)].numbers;
    for (int face = 0; face < 6; ++face) {
      for (float yaw : {0.0f, 37.0f, 200.0f}) {
        // The yaw is the outer rotation, so it turns the die about the world's vertical after the
        // face has been brought up. It must not change which face is read.
        d->transform()->SetRotation(Quat::Euler(0, yaw, 0) * Quat::Euler(kFaceUp[face]));
        d->UpdateFaceNumber();
        EXPECT_EQ(d->UpFaceIndex(), face);
        EXPECT_EQ(d->FaceNumber, table[static_cast<size_t>(face)]) << "level " << c.level << " face " << face;
      }
    }
    d->gameObject()->SetActive(false);
  }
}

TEST_F(DiceTest, FaceTablesGrowWithTheUpgradeLevel) {
  const auto tables = PlayerPrefabs::FaceTables();
  ASSERT_EQ(tables.size(), 25u);
  EXPECT_EQ(tables[0].numbers, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
  for (size_t level = 1; level < tables.size(); ++level) {
    // Compares the sums of the six faces, so a single face may stay the same as long as the total
    // rises. Level 0 adds up to 21, so level 1 needs at least 22.
    int before = 0, now = 0;
    for (int i = 0; i < 6; ++i) before += tables[level - 1].numbers[static_cast<size_t>(i)], now += tables[level].numbers[static_cast<size_t>(i)];
    EXPECT_GT(now, before) << "level " << level;
  }
}

TEST_F(DiceTest, SameNumberModeCountsTheColoursFixedNumberLessOne) {
  Build();
  Activate(4);
  settings->faceDice = SettingGame::FaceDice::Same_Number;
  // A setting of 6 must read as 5 whichever face is up, and the texture index is 5 as well.
  settings->Same_Number_RedPlayer = 6;
  Dice* d = Throw(cdg->listPlayer[2], Vector3(0, 5, 0));
  for (int face = 0; face < 6; ++face) {
    d->transform()->SetRotation(Quat::Euler(kFaceUp[face]));
    d->UpdateFaceNumber();
    EXPECT_EQ(d->FaceNumber, 5);
  }
  EXPECT_EQ(ShownTexture(d, 2), cdg->diceSameNumber[2][5]);
}

TEST_F(DiceTest, ThrownDieComesToRestOnTheFloorAndReportsTheUpFace) {
  Build();
  Activate(2);
  Player* user = cdg->listPlayer[0];
  user->OneFaceNumber = 7;
  Dice* d = Throw(user, Vector3(3, 18, 9));
  // The limit counts frames: 780 of them, or 13 seconds at 60 a second.
  ASSERT_TRUE(engine.RunUntil([&] { return d->isDone; }, 60 * 13));
  EXPECT_FALSE(d->wasForcedToRest());
  EXPECT_TRUE(user->IsDoneDice);
  // The die's centre rests half an edge above the floor, with the edge length scaled by the
  // object's own scale.
  const float half = 0.5f * PlayerPrefabs::kDieSize * d->transform()->localScale().x;
  EXPECT_NEAR(d->transform()->position().y, half, 0.15f);  // lying flat on the floor
  EXPECT_LT(Vec3::Magnitude(d->rigid->velocity()), 0.1f + 1e-4f);
  const auto table = PlayerPrefabs::FaceTables()[7].numbers;
  const int up = d->UpFaceIndex();
  EXPECT_EQ(d->FaceNumber, table[static_cast<size_t>(up)]);
  // Checks the face index against the geometry: the marker it names must really stand above the
  // die's centre, by at least nine tenths of half an edge.
  EXPECT_GT(d->faceNumbers[static_cast<size_t>(up)]->transform()->position().y, d->transform()->position().y + 0.9f * half);
}

TEST_F(DiceTest, DieThatCannotStopIsStoppedAndReadWhereItLiesAndASpinningDieIsNotYetAtRest) {
  // Each case sets up a different reason for not stopping at once. The first two must be ended by
  // force within maxSeconds. The third must still be busy after 3 seconds and then stop by itself
  // within 6 more.
  struct Case {
    const char* what;
    bool removeFloor;
    float gravity;
    Vector3 velocity;
    double maxSeconds;
    Vector3 spin{0.0f};
    double busyFor = 0.0;  // seconds during which it must not count as at rest
    bool forced = true;
  } cases[] = {
      {"falls off the board", true, PlayerPrefabs::kGravity, Vector3(0, 2, 0), 2.0},
      {"drifts for ever", false, 0.0f, Vector3(8, 0.5f, 0), Dice::kMaxRollSeconds + 0.5},
      // Not moving but still turning: not at rest until its drag has stopped the spin.
      {"spins where it floats", false, 0.0f, Vector3(0.0f), 6.0, Vector3(0, 15, 0), 3.0, false},
  };
  for (const Case& c : cases) {
    Build();
    Activate(2);
    if (c.removeFloor) pieces.floor->SetActive(false);
    systems.physics().SetGravity(Vector3(0, -c.gravity, 0));
    Player* user = cdg->listPlayer[0];
    Dice* d = Throw(user, c.velocity);
    // Set after the throw, so that it replaces whatever spin the throw gave.
    if (c.spin != Vector3(0.0f)) d->rigid->SetAngularVelocity(c.spin);
    if (c.busyFor > 0.0) {
      engine.RunFor(static_cast<float>(c.busyFor));
      EXPECT_FALSE(d->isDone) << c.what;
    }
    ASSERT_TRUE(engine.RunUntil([&] { return d->isDone; }, static_cast<int>(c.maxSeconds * 60))) << c.what;
    EXPECT_EQ(d->wasForcedToRest(), c.forced) << c.what;
    EXPECT_TRUE(user->IsDoneDice) << c.what;
    EXPECT_GE(d->FaceNumber, 1) << c.what;
    // The next case builds a whole battle again, so the scene is taken down and the clock reset to
    // keep one case from affecting another.
    engine.UnloadScene();
    Time::Reset();
  }
}

TEST_F(DiceTest, AimedLaunchLandsOnThePointAndFallsBackWhereNoSpeedExists) {
  Build();
  Activate(2);
  Player* user = cdg->listPlayer[0];
  // Passes both a target and an arc, so the resulting velocity shows which of the two the die
  // used.
  auto launch = [&](const Vector3& from, const Vector3& to, const Vector3& arc) {
    Dice* d = pools->GetObject(PoolManager::NameObject::Dice)->GetComponent<Dice>();
    d->ActiveDice(0, from, arc, user, true, to);
    return d;
  };
  // Straight above the point: no speed, it drops.
  Dice* drop = launch(Vector3(2, 6, 2), Vector3(2, 1, 2), Vector3(0, 10, 0));
  // The horizontal distance is 0, and the velocity is zero, not the arc that was passed in.
  EXPECT_EQ(drop->rigid->velocity(), Vec3::zero);
  drop->gameObject()->SetActive(false);
  // A point above the 60-degree line has no speed: the die takes the drawn arc instead.
  Dice* steep = launch(Vector3(0, 2, 0), Vector3(1, 20, 1), Vector3(0, 12, 5));
  // The target is about 1.41 away horizontally, where a 60-degree line has risen about 2.45. It
  // lies 18 higher, so no speed at that angle can reach it.
  EXPECT_EQ(steep->rigid->velocity(), Vector3(0, 12, 5));
  steep->gameObject()->SetActive(false);
  // An ordinary aim, on either side: a 60-degree arc whose flight comes down through the point.
  const float g = PlayerPrefabs::kGravity;
  for (const Vector3& target : {Vector3(6, 1.4f, 4), Vector3(-9, 1.4f, -2)}) {
    const Vector3 from(-4, 4, -8);
    Dice* aimed = launch(from, target, Vec3::zero);
    const Vector3 v = aimed->rigid->velocity();
    EXPECT_NEAR(Vec3::Angle(v, Vector3(v.x, 0, v.z)), 60.0f, 0.1f);
    // Solves the height equation for the time at which the die is level with the target. The
    // target is below the start, so the other root is negative and this one is the way down.
    const float t = (v.y + std::sqrt(v.y * v.y + 2.0f * g * (from.y - target.y))) / g;
    const Vector3 landing = from + Vector3(v.x, 0, v.z) * t;
    EXPECT_NEAR(landing.x, target.x, 0.02f);
    EXPECT_NEAR(landing.z, target.z, 0.02f);
    aimed->gameObject()->SetActive(false);
  }
}

TEST_F(DiceTest, PlusObjectContactsMultiplyAndBoostersGoToTheFirstDie) {
  Build();
  Activate(2);
  PlusObject* plus = ShownPlusObject();
  plus->Number = 30;
  Collider* trigger = plus->sphereCollider;
  Dice* a = Throw(cdg->listPlayer[0], Vector3(0, 5, 0));
  Dice* b = Throw(cdg->listPlayer[1], Vector3(0, 5, 0));

  // Ordinary turn: inside counts the number, rolling off counts 1.
  a->OnTriggerEnter(trigger);
  // Contacts are sent straight to the die, and the count is readable at once without stepping the
  // engine.
  EXPECT_EQ(a->PlusNumber(), 30);
  a->OnTriggerExit(trigger);
  EXPECT_EQ(a->PlusNumber(), 1);

  // Booster turn: the first die in holds it; the second gets none while it lies inside.
  cdg->phaseBooster = CanonDiceGame::PhaseBooster::Booster;
  a->OnTriggerEnter(trigger);
  b->OnTriggerEnter(trigger);
  EXPECT_EQ(plus->player, cdg->listPlayer[0]);
  EXPECT_EQ(a->plusObject, plus);
  EXPECT_EQ(b->plusObject, nullptr);
  // The second die never held the booster, so its leaving must not release the first die's hold.
  b->OnTriggerExit(trigger);
  EXPECT_EQ(plus->player, cdg->listPlayer[0]);
}

TEST_F(DiceTest, AMarkerHoldingARestingDieMovesItsNumberOntoTheRimUntilTheLastRestingDieLeaves) {
  Build();
  Activate(2);
  PlusObject* plus = ShownPlusObject();
  float radius = 0.0f;
  plus->ActivePlusObject(*cdg, 30, radius);  // which leaves it hidden
  plus->gameObject()->SetActive(true);
  // Far from the throws, so only the contacts below reach it.
  plus->transform()->SetPosition(Vector3(200, 0, 200));
  Collider* trigger = plus->sphereCollider;
  // Judges the state by its look: the number's local height rises above 0.5 once it moves to the
  // rim.
  const auto held = [&] { return plus->numberText->transform()->localPosition().y > 0.5f; };
  // Taken before any die touches the marker, so the fade can be compared with it and the later
  // return checked exactly.
  const float fillAlpha = plus->numberDisc->color.a;

  Dice* a = Throw(cdg->listPlayer[0], Vector3(0, 5, 0));
  a->OnTriggerEnter(trigger);
  EXPECT_FALSE(held()) << "a die rolling through leaves the number in the middle";
  // The die gets no exit call, so it comes to rest while counted as inside, and that alone must
  // move the number.
  ASSERT_TRUE(engine.RunUntil([&] { return a->isDone; }, 60 * 13));
  EXPECT_TRUE(held());
  EXPECT_LT(plus->numberDisc->color.a, fillAlpha);

  // The reverse order of the first die: this one comes to rest outside and enters afterwards.
  Dice* b = Throw(cdg->listPlayer[1], Vector3(0, 5, 0));
  ASSERT_TRUE(engine.RunUntil([&] { return b->isDone; }, 60 * 13));
  b->OnTriggerEnter(trigger);  // knocked in after coming to rest
  a->OnTriggerExit(trigger);
  EXPECT_TRUE(held()) << "one resting die is still inside";
  b->OnTriggerExit(trigger);
  EXPECT_FALSE(held());
  EXPECT_EQ(plus->numberDisc->color.a, fillAlpha);
  // An exit with nothing left inside must be ignored. If a tally fell to -1 here, the next entry
  // would only bring it back to 0 and the number would stay in the middle.
  b->OnTriggerExit(trigger);
  a->OnTriggerEnter(trigger);
  EXPECT_TRUE(held()) << "a second exit took nothing away";

  // The first die is still inside, with no exit sent, so the new layout itself has to clear the
  // resting state.
  plus->ActivePlusObject(*cdg, 20, radius);
  EXPECT_FALSE(held()) << "a new layout starts with nothing resting";
}
