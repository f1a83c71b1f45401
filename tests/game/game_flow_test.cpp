#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "game/setting_game.hpp"
#include "meta/ui_manager.hpp"
#include "services/velmora_manager.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "players/bullet.hpp"
#include "players/player.hpp"
#include "support/game_fixture.hpp"
#include "support/trace_reader.hpp"


class GameFlowTest : public GameSceneTest {
 protected:
  GameManager* gm() { return GameManager::Instance; }
  bool MenuReady() { return gm() && gm()->isShopping && !gm()->isLoadingMap && UIManager::Instance->MainMenuUI->activeSelf(); }
};

TEST_F(GameFlowTest, LevelSetUpDecidesTheKindAndTheCaption) {
  struct Case {
    int levelGame, isBonusLevel, fakeIndex;
    bool challengeSwitch;
    const char* kind;
    const char* caption;
  } cases[] = {
      {4, 0, 0, true, "challenge", "Level 5"},
      {4, 0, 0, false, "basic", "Level 5"},
      {2, 3, 0, true, "bonus", "Bonus Level"},
      {10, 0, 2, true, "basic", "Level 9"},
      {0, 0, 0, true, "basic", "Level 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "levelGame " << c.levelGame << " bonus " << c.isBonusLevel);
    engine.UnloadScene();
    PlayerPrefs::DeleteAll();
    Trace::TakeCaptured();
    PlayerPrefs::SetInt("levelGame", c.levelGame);
    PlayerPrefs::SetInt("IsBonusLevel", c.isBonusLevel);
    PlayerPrefs::SetInt("LevelFakeIndexx", c.fakeIndex);
    Build({{"isChallengeLevel", c.challengeSwitch ? "true" : "false"}});
    Frames(90);
    auto setups = TraceReader::Events(Trace::TakeCaptured(), "level_setup");
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_EQ(setups[0]["kind"], c.kind);
    EXPECT_EQ(setups[0]["caption"], c.caption);
    EXPECT_EQ(gm()->levelText->text, c.caption);
    bool challenge = std::string(c.kind) == "challenge";
    EXPECT_EQ(gm()->isChallengeGame, challenge);
    if (challenge) {
      EXPECT_FLOAT_EQ(gm()->canonDiceGame->ScaleRatio, 1.15f);
      EXPECT_FALSE(gm()->levelBar->activeSelf());
    }
    EXPECT_EQ(gm()->canonDiceGame->isBonusLevel, std::string(c.kind) == "bonus");
  }
}

TEST_F(GameFlowTest, StartTapsDuringLoadingAndRepeatedTapsDoNotReopenTheLevel) {
  Build();
  ASSERT_TRUE(RunUntil([&] { return gm() && gm()->isLoadingMap; }));
  gm()->OnClick_StartGame();
  EXPECT_FALSE(gm()->isShowInGameUI);
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  gm()->OnClick_StartGame();
  EXPECT_TRUE(gm()->isShowInGameUI);
  EXPECT_FALSE(gm()->isShopping);
  EXPECT_TRUE(UIManager::Instance->InGameUI->activeSelf());
  Trace::TakeCaptured();
  gm()->OnClick_StartGame();
  Frames(5);
  EXPECT_TRUE(TraceReader::Events(Trace::TakeCaptured(), "level_start").empty());
}

TEST_F(GameFlowTest, TheFiveSecondTimerCountsDownAndHandsOverToTheVerdict) {
  Build({{"timerType", "_5s"}});
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  gm()->OnClick_StartGame();
  std::vector<std::string> captions;
  for (int f = 0; f < 60 * 8; ++f) {
    engine.Step();
    const std::string& t = gm()->timerGameText->text;
    if (!t.empty() && (captions.empty() || captions.back() != t)) captions.push_back(t);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"0:5", "0:04", "0:03", "0:02", "0:01", "0:00"}));
}

TEST_F(GameFlowTest, LevelUpCountsBonusLevelsAndAFailedLevelIsReplayed) {
  PlayerPrefs::SetInt("levelGame", 6);
  PlayerPrefs::SetInt("IsBonusLevel", 2);
  Build();
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  gm()->LevelUp();
  EXPECT_EQ(PlayerPrefs::GetInt("levelGame"), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("IsBonusLevel"), 3);
  EXPECT_EQ(gm()->levelText->text, "Level Bonus");

  PlayerPrefs::SetInt("IsBonusLevel", 0);
  gm()->Fail();
  Frames(2);
  EXPECT_TRUE(UIManager::Instance->FailUI->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("levelGame"), 7);
  gm()->GenerateLevel();
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  EXPECT_EQ(gm()->levelGame, 7);
  EXPECT_EQ(gm()->levelText->text, "Level 8");
}

TEST_F(GameFlowTest, AfterEverythingIsClearedTheCaptionCountsButDifficultyPlaysLevelThreeThenZero) {
  PlayerPrefs::SetInt("levelGame", 41);
  PlayerPrefs::SetInt("ClearAllLevel", 1);
  Build({{"isChallengeLevel", "false"}});
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  EXPECT_EQ(gm()->levelText->text, "Level 42");
  EXPECT_EQ(gm()->levelGame, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("level4"), 1);
  gm()->GenerateLevel();
  Frames(5);
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  EXPECT_EQ(gm()->levelGame, 0);
  EXPECT_EQ(gm()->levelText->text, "Level 42");
}

TEST_F(GameFlowTest, ThePublisherReadyCallbackAppliesTheFixedConfigurationButCommandLineSwitchesWin) {
  Build({{"isChallengeLevel", "false"}});
  EXPECT_FALSE(GameManager::isVelmoraSDKInit);
  ASSERT_TRUE(RunUntil([&] { return GameManager::isVelmoraSDKInit; }, 60));
  EXPECT_EQ(gm()->timerType, GameManager::TimerType::_60s);
  SettingGame* sg = SettingGame::Instance;
  EXPECT_TRUE(sg->isEasyLevelBonus);
  EXPECT_TRUE(sg->isRemoveAdsAFk20s);
  EXPECT_TRUE(sg->isRemove4LevelBasic);
  EXPECT_FALSE(sg->vibrationBtn->activeSelf());
  EXPECT_FALSE(sg->isChallengeLevel);
  EXPECT_EQ(VelmoraManager::Instance->text_AB_Version->text, "Group 0");
  // The events wait for readiness and carry the level number.
  Trace::TakeCaptured();
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  gm()->OnClick_StartGame();
  Frames(2);
  auto published = TraceReader::Events(Trace::TakeCaptured(), "publisher");
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0]["kind"], "Started");
  EXPECT_EQ(published[0]["level"], 1);
}

TEST_F(GameFlowTest, ALostLevelStaysLostAndLeavingItClearsTheBattle) {
  Trace::TakeCaptured();
  std::string log;
  auto captured = [&]() -> const std::string& { return log += Trace::TakeCaptured(); };
  Build();
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  gm()->OnClick_StartGame();
  CanonDiceGame* cdg = gm()->canonDiceGame;
  ASSERT_TRUE(RunUntil(
      [&] { return cdg->listPlayer.size() >= 2 && !TraceReader::Events(captured(), "board_built").empty(); }));
  Player* user = cdg->listPlayer[0];
  Player* bot = cdg->listPlayer[1];
  const int basicLevel = PlayerPrefs::GetInt("Bitmap_Basic_Level");

  KillByContact(bot, user);
  ASSERT_TRUE(RunUntil([&] { return UIManager::Instance->FailUI->activeSelf(); }));
  // A shot of the user's still in flight takes the last bot after the loss was reported.
  ASSERT_TRUE(bot->gameObject()->activeInHierarchy());
  KillByContact(user, bot);
  Frames(30);
  EXPECT_FALSE(UIManager::Instance->CompleteUI->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Bitmap_Basic_Level"), basicLevel);
  auto ends = TraceReader::Events(captured(), "level_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["result"], "lose");

  // Trying again clears what is left of the lost battle before the level is set up again.
  Player* other = nullptr;
  for (Player* p : cdg->listPlayer)
    if (p != user && p != bot && !p->isDead) other = p;
  UIManager::Instance->FailUI->GetComponentInChildren<Button>(true)->Click();
  Frames(1);
  EXPECT_FALSE(bot->gameObject()->activeSelf());
  if (other) {
    EXPECT_FALSE(other->gameObject()->activeSelf());
  }
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
}
