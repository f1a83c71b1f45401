/*
 * Tests the turn cycle of a battle, in which a dice phase and a shoot phase alternate until the
 * game is complete. The cannons are replaced by players whose throw and fire simply take a set
 * time and then raise a done flag, which the machine waits for before it moves on. Tests start a
 * phase by hand, step the engine, and look at the recorded phase changes or the players' counters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "game/setting_game.hpp"
#include "platform/core/time.hpp"
#include "platform/scene/game_object.hpp"
#include "players/player.hpp"
#include "players/plus_map.hpp"
#include "support/scene_fixture.hpp"

namespace {
// A cannon whose throw and fire take scripted times.
struct ScriptedPlayer : Player {
  float diceSeconds = 0.5f;
  float shootSeconds = 0.3f;
  int throws = 0, fires = 0, numberUpdates = 0;
  std::vector<bool> numberTextShown;
  // Counts the request and lets a coroutine raise the done flag later, with no real dice or shots.
  // A dead cannon returns before touching anything, so its counters and flags stay as they were.
  void SetTypePlayer(TypePlayer type) override {
    if (isDead) return;
    typePlayer = type;
    if (type == TypePlayer::Dice) {
      ++throws;
      // Cleared before the coroutine starts, or the machine could take the previous turn's true
      // for this throw.
      IsDoneDice = false;
      StartCoroutine(Finish(diceSeconds, &IsDoneDice));
    } else if (type == TypePlayer::AutoRotateShoot) {
      ++fires;
      IsDoneShoot = false;
      StartCoroutine(Finish(shootSeconds, &IsDoneShoot));
    }
  }
  void UpdateDiceNumber() override { ++numberUpdates; }
  void ActiveNumberText(bool shown) override { numberTextShown.push_back(shown); }
  Routine Finish(float seconds, bool* flag) {
    co_await Seconds(seconds);
    *flag = true;
  }
};
}  // namespace

class TurnMachineTest : public SceneTest {
 protected:
  GameManager* gm = nullptr;
  SettingGame* settings = nullptr;
  CanonDiceGame* cdg = nullptr;
  std::vector<ScriptedPlayer*> players;
  std::vector<std::pair<CanonDiceGame::PhaseGame, double>> phaseChanges;

  void Build(int playerCount, int level) {
    settings = scene().CreateGameObject("SettingGame")->AddComponent<SettingGame>();
    // The game flow controller without its Start: the test drives the battle directly.
    GameObject* gmObject = scene().CreateGameObject("GameManager");
    gmObject->SetActive(false);
    gm = gmObject->AddComponent<GameManager>();
    gm->levelGame = level;
    cdg = scene().CreateGameObject("CanonDiceGame")->AddComponent<CanonDiceGame>();
    cdg->plusMap = scene().CreateGameObject("PlusMap")->AddComponent<PlusMap>();
    gm->canonDiceGame = cdg;
    // Refresh empties listPlayer, so it has to run before the players are added.
    cdg->Refresh();
    for (int i = 0; i < playerCount; ++i) {
      auto* p = scene().CreateGameObject("Player" + std::to_string(i))->AddComponent<ScriptedPlayer>();
      p->ID = i;
      p->transform()->SetPosition(Vector3(static_cast<float>(i), 0, 0));
      players.push_back(p);
      cdg->listPlayer.push_back(p);
    }
  }

  // Steps frames and records the time of every phase change.
  void RunRecording(int frames) {
    CanonDiceGame::PhaseGame last = cdg->phaseGame;
    for (int i = 0; i < frames; ++i) {
      engine.Step();
      if (cdg->phaseGame != last) {
        last = cdg->phaseGame;
        phaseChanges.emplace_back(last, Time::time);
      }
    }
  }
};

TEST_F(TurnMachineTest, TurnsAlternateAndTheShootPhaseLastsAtLeast1Point6Seconds) {
  Build(4, 0);
  cdg->PHASE_DICE();
  EXPECT_EQ(cdg->phaseGame, CanonDiceGame::PhaseGame::Dice);
  RunRecording(600);
  ASSERT_GE(phaseChanges.size(), 4u);
  // Every cannon is done 0.3 s into the shoot phase, which still lasts 1.6 s plus a frame or two.
  for (size_t i = 0; i + 1 < phaseChanges.size(); ++i) {
    if (phaseChanges[i].first != CanonDiceGame::PhaseGame::Shoot) continue;
    // A phase's length needs the entry after it, which is why the loop stops one short of the end.
    double length = phaseChanges[i + 1].second - phaseChanges[i].second;
    EXPECT_GE(length, 1.6);
    EXPECT_LE(length, 1.6 + 3.0 / 60.0);
  }
  for (auto* p : players) {
    EXPECT_GE(p->throws, 2);
    // The number is updated once the throw phase is over: with five throws and the fifth still in
    // the dice phase, four updates are due.
    EXPECT_EQ(p->numberUpdates, p->throws - (cdg->phaseGame == CanonDiceGame::PhaseGame::Dice ? 1 : 0));
  }
}

TEST_F(TurnMachineTest, ACannonStillFiringIsCutOffSevenSecondsIntoTheShootPhase) {
  Build(2, 0);
  // Far longer than the limit, so only the cut-off can end the phase. The 12 s of frames cover the
  // 0.5 s throw and the 7 s wait.
  players[1]->shootSeconds = 100.0f;
  cdg->PHASE_DICE();
  RunRecording(60 * 12);
  ASSERT_GE(phaseChanges.size(), 2u);
  ASSERT_EQ(phaseChanges[0].first, CanonDiceGame::PhaseGame::Shoot);
  double length = phaseChanges[1].second - phaseChanges[0].second;
  EXPECT_GE(length, 7.0 - 1e-6);
  EXPECT_LE(length, 7.0 + 3.0 / 60.0);
}

TEST_F(TurnMachineTest, TwoPlayersGetAPermutationOfShootIndices) {
  Build(2, 0);
  for (int turn = 0; turn < 5; ++turn) {
    cdg->PHASE_DICE();
    Frames(1);
    std::vector<int> seen{players[0]->shootIndex, players[1]->shootIndex};
    // Sorted because either player may get index 0; what matters is that each index is handed out
    // once.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    RunRecording(60 * 3);
  }
}

TEST_F(TurnMachineTest, AStartRequestInTheWrongPhaseIsIgnored) {
  Build(2, 0);
  cdg->PHASE_DICE();
  int throws = players[0]->throws;
  cdg->PHASE_DICE();  // already in the dice phase
  EXPECT_EQ(players[0]->throws, throws);
  cdg->PHASE_SHOOT();  // a shoot phase only follows once the dice have settled
  Frames(1);
  EXPECT_EQ(players[0]->fires, 1);  // the direct request ran, since the phase was Dice
  // The phase is now Shoot, so a second request is refused and no cannon fires twice.
  cdg->PHASE_SHOOT();
  Frames(1);
  EXPECT_EQ(players[0]->fires, 1);
}

TEST_F(TurnMachineTest, ADeadCannonNeverHoldsUpATurn) {
  Build(3, 0);
  players[2]->isDead = true;
  cdg->PHASE_DICE();
  RunRecording(60 * 3);
  // A phase change proves that the dice phase ended although player 2 never threw.
  ASSERT_FALSE(phaseChanges.empty());
  EXPECT_EQ(players[2]->throws, 0);
}

TEST_F(TurnMachineTest, BoosterTurnsFollowTheCounterWhenAllowed) {
  struct Case {
    int level;
    bool challenge;
    bool disabled;
    // At level 2 the booster turns are 2, 5 and 8, one in three. Below level 2, in a challenge or
    // with boosters disabled there are none.
    std::vector<bool> boosterTurns;  // turns 1.. in order
  } cases[] = {
      {2, false, false, {false, true, false, false, true, false, false, true}},
      {0, false, false, {false, false, false, false, false, false, false, false}},
      {1, false, false, {false, false, false, false, false, false, false, false}},
      {5, true, false, {false, false, false, false, false, false, false, false}},
      {5, false, true, {false, false, false, false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " challenge " << c.challenge << " disabled " << c.disabled);
    engine.UnloadScene();
    // These pointers belong to the scene just unloaded.
    players.clear();
    Build(2, c.level);
    gm->isChallengeGame = c.challenge;
    settings->isDisableBoosterItem = c.disabled;
    std::vector<bool> seen;
    cdg->PHASE_DICE();
    seen.push_back(cdg->phaseBooster == CanonDiceGame::PhaseBooster::Booster);
    while (seen.size() < c.boosterTurns.size()) {
      CanonDiceGame::PhaseGame last = cdg->phaseGame;
      for (int f = 0; f < 60 * 10; ++f) {
        engine.Step();
        // Waits for a change into Dice, not just for Dice, or the current turn would be counted
        // again. The limit of 600 frames keeps a stuck machine from hanging the test.
        if (cdg->phaseGame != last && cdg->phaseGame == CanonDiceGame::PhaseGame::Dice) break;
        last = cdg->phaseGame;
      }
      seen.push_back(cdg->phaseBooster == CanonDiceGame::PhaseBooster::Booster);
    }
    EXPECT_EQ(seen, c.boosterTurns);
    if (c.level < 2 || c.challenge || c.disabled) {
      // Where boosters are not allowed, the counter is left at 3.
      EXPECT_EQ(cdg->BoosterStt, 3);
    }
  }
}

TEST_F(TurnMachineTest, RefreshEmptiesTheListsAndNoPhaseStartsOnceDecided) {
  Build(2, 0);
  cdg->nameCountry = "Somewhere";
  cdg->Refresh();
  EXPECT_TRUE(cdg->listPlayer.empty());
  EXPECT_TRUE(cdg->listCube.empty());
  EXPECT_TRUE(cdg->listWall.empty());
  EXPECT_TRUE(cdg->listCubeTruePixel.empty());
  EXPECT_EQ(cdg->nameCountry, "");
  EXPECT_EQ(cdg->phaseGame, CanonDiceGame::PhaseGame::Shoot);
  gm->isComplete = true;
  // Dice may normally follow Shoot, so the refusal here comes from isComplete.
  cdg->PHASE_DICE();
  EXPECT_EQ(cdg->phaseGame, CanonDiceGame::PhaseGame::Shoot);
}
