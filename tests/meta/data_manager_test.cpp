#include "meta/data_manager.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/text.hpp"
#include "players/player.hpp"
#include "support/fake_ad_mediation.hpp"
#include "support/game_fixture.hpp"
#include "support/trace_reader.hpp"

TEST(CoinTextTest, BalanceAndPriceTextsFollowTheirFormats) {
  struct Case {
    int number;
    const char* balance;
    const char* price;
  } cases[] = {
      {0, "0", "0"},           {999, "999", "999"},         {1000, "1K", "1K"},
      {1009, "1K", "1K"},      {1010, "1.01K", "1K"},       {1050, "1.05K", "1K"},
      {1099, "1.09K", "1K"},   {1100, "1.10K", "1.1K"},     {1150, "1.15K", "1.1K"},
      {1234, "1.23K", "1.2K"}, {2200, "2.20K", "2.2K"},     {12345, "12.34K", "12.3K"},
      {25960, "25.96K", "25.9K"}, {123456, "123.45K", "123.4K"}, {INT_MAX, "2147483.64K", "2147483.6K"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataManager::CoinFixedText2(c.number), c.balance) << c.number;
    EXPECT_EQ(DataManager::CoinFixedText(c.number), c.price) << c.number;
  }
}

TEST(CoinTextTest, PricesAndEarningsByLevelNeverOverflow) {
  struct Case {
    int dice, earnings;
    int dicePrice, earningsPrice, levelEarnings;
  } cases[] = {
      {0, 0, 200, 200, 200},
      {2, 1, 400, 400, 420},
      {30, 0, 3200, 200, 1700},
      {0, 10, 200, 2200, 1400},
      // A damaged store: negative levels count as 0, huge ones hold at the largest int.
      {-5, -1, 200, 200, 200},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      // The last dice level whose price fits, and the first that holds at the largest int.
      {21474834, 0, 2147483600, 200, 1073741900},
      {21474835, 0, INT_MAX, 200, 1073741923},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataManager::PowerUpPrice(c.dice), c.dicePrice) << c.dice;
    EXPECT_EQ(DataManager::SpeedUpPrice(c.earnings), c.earningsPrice) << c.earnings;
    EXPECT_EQ(DataManager::LevelEarnings(c.dice, c.earnings), c.levelEarnings) << c.dice << "/" << c.earnings;
  }
  EXPECT_EQ(DataManager::OfflinePrice(10), 700);
  EXPECT_EQ(DataManager::OfflinePrice(INT_MAX), INT_MAX);
}

class DataManagerTest : public GameSceneTest {
 protected:
  void BuildAndStart() {
    Build();
    Frames(2);
    data = DataManager::Instance;
    ASSERT_NE(data, nullptr);
  }
  static std::string TextOf(const Text* t) { return t ? t->text : "<none>"; }
  bool Shown(GameObject* go) const { return go && go->activeSelf(); }
  DataManager* data = nullptr;
};

TEST_F(DataManagerTest, FreshInstallShowsLevelOneEverywhere) {
  BuildAndStart();
  EXPECT_EQ(DataManager::Coin(), 0);
  EXPECT_EQ(TextOf(data->coinText), "0");
  EXPECT_EQ(TextOf(data->coinText2), "0");
  EXPECT_EQ(data->coinPowerUp, 200);
  EXPECT_EQ(data->coinSpeedUp, 200);
  EXPECT_EQ(data->coinOffline, 200);
  EXPECT_EQ(TextOf(data->descriptionPowerUpText), "Lv1");
  EXPECT_EQ(TextOf(data->descriptionPowerUpText_2), "Lv1");
  EXPECT_EQ(TextOf(data->descriptionSpeedUpText), "Lv1");
  EXPECT_EQ(TextOf(data->descriptionSpeedUpText_2), "+20");
  EXPECT_EQ(TextOf(data->descriptionOfflineText), "Lv1");
  EXPECT_EQ(TextOf(data->descriptionOfflineText_2), "1");
  EXPECT_EQ(TextOf(data->coinPowerUpText), "200");
  // Short of every price and no video: all three rows are locked, none offers a video.
  for (int row = 0; row < DataManager::RowCount; ++row) {
    EXPECT_TRUE(Shown(data->lockImage[row])) << row;
    EXPECT_FALSE(Shown(data->adsText[row])) << row;
    EXPECT_TRUE(Shown(data->coinsText[row])) << row;
  }
}

TEST_F(DataManagerTest, EveryCoinChangeIsTracedAndBothLabelsFollowIt) {
  BuildAndStart();
  Trace::TakeCaptured();
  DataManager::AddCoin(1234, "test");
  DataManager::AddCoin(-34, "test");
  EXPECT_EQ(TextOf(data->coinText), "1.20K");
  EXPECT_EQ(TextOf(data->coinText2), "1.20K");
  auto events = TraceReader::Events(Trace::TakeCaptured(), "coins");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["delta"], 1234);
  EXPECT_EQ(events[1]["delta"], -34);
  EXPECT_EQ(events[1]["balance"], 1200);
  EXPECT_EQ(events[1]["reason"], "test");

  // The balance never wraps: it holds at the largest int and never goes below 0.
  DataManager::SetCoin(INT_MAX, "test");
  DataManager::AddCoin(100, "test");
  EXPECT_EQ(DataManager::Coin(), INT_MAX);
  DataManager::AddCoin(-int64_t{INT_MAX} - 500, "test");
  EXPECT_EQ(DataManager::Coin(), 0);
}

TEST_F(DataManagerTest, BuyingAtExactlyThePriceLeavesNothingAndRaisesTheRow) {
  Keys::Coin.Set(200);
  BuildAndStart();
  Trace::TakeCaptured();
  EXPECT_FALSE(Shown(data->lockImage[DataManager::Dice]));
  data->OnClick_UpgradePowerUp();
  EXPECT_EQ(DataManager::Coin(), 0);
  EXPECT_EQ(DataManager::LevelPowerUp(), 1);
  EXPECT_EQ(TextOf(data->descriptionPowerUpText), "Lv2");
  EXPECT_EQ(data->coinPowerUp, 300);
  auto events = TraceReader::Events(Trace::TakeCaptured(), "coins");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["delta"], -200);
  EXPECT_EQ(events[0]["reason"], "upgrade_dice");
  // Now short of every price: the rows lock and a press spends nothing.
  Frames(1);
  EXPECT_TRUE(Shown(data->lockImage[DataManager::Dice]));
  data->OnClick_UpgradeSpeedUp();
  data->OnClick_UpgradeOffline();
  EXPECT_EQ(DataManager::LevelSpeedUp(), 0);
  EXPECT_EQ(DataManager::LevelOffline(), 0);
  EXPECT_TRUE(TraceReader::Events(Trace::TakeCaptured(), "coins").empty());
}

TEST_F(DataManagerTest, ShortOfThePriceWithAVideoReadyTheRowPaysOnlyWhenTheVideoDoes) {
  Keys::Coin.Set(150);
  BuildAndStart();
  FakeAdMediation ads;
  ads.available = true;
  Frames(1);
  for (DataManager::Row row : {DataManager::Dice, DataManager::Earnings}) {
    EXPECT_FALSE(Shown(data->lockImage[row])) << row;
    EXPECT_TRUE(Shown(data->popupImage[row])) << row;
    EXPECT_TRUE(Shown(data->adsText[row])) << row;
    EXPECT_FALSE(Shown(data->coinsText[row])) << row;
  }
  // The offline row has no video to offer, so it never shows the badge.
  EXPECT_TRUE(Shown(data->lockImage[DataManager::Offline]));
  EXPECT_FALSE(Shown(data->adsText[DataManager::Offline]));

  ads.reportOpenLater = true;
  data->OnClick_UpgradePowerUp();
  ASSERT_EQ(ads.shown, std::vector<std::string>{"Upgrade_Dice"});
  EXPECT_EQ(DataManager::LevelPowerUp(), 0);
  // While the video plays none is ready, yet the rows keep their FREE look until it closes,
  // from the click on: the service reports the video open only a frame or more later.
  const auto rowsOfferTheVideo = [&](const char* when) {
    for (DataManager::Row row : {DataManager::Dice, DataManager::Earnings}) {
      EXPECT_TRUE(Shown(data->adsText[row])) << row << " " << when;
      EXPECT_FALSE(Shown(data->coinsText[row])) << row << " " << when;
    }
  };
  Frames(3);
  rowsOfferTheVideo("before the service says the video is open");
  ads.ReportOpened();
  Frames(3);
  rowsOfferTheVideo("while it plays");
  ads.Finish(false);
  EXPECT_EQ(DataManager::LevelPowerUp(), 0);
  Frames(1);
  data->OnClick_UpgradeSpeedUp();
  ads.Finish(true);
  EXPECT_EQ(DataManager::LevelSpeedUp(), 1);
  EXPECT_EQ(TextOf(data->descriptionSpeedUpText_2), "+40");
  EXPECT_EQ(DataManager::Coin(), 150);
}

TEST_F(DataManagerTest, OutOfRangeLevelsShowTheirFormatsWithoutOverflow) {
  Keys::LevelPowerUp.Set(30);
  Keys::LevelOffline.Set(10);
  Keys::LevelSpeedUp.Set(INT_MAX);
  Keys::Coin.Set(-50);
  BuildAndStart();
  EXPECT_EQ(TextOf(data->descriptionPowerUpText), "Lv31");
  EXPECT_EQ(data->coinPowerUp, 3200);
  EXPECT_EQ(TextOf(data->descriptionOfflineText_2), "8");
  EXPECT_EQ(data->coinOffline, 700);
  // A stored earnings level beyond what the game can use reads as the most it can (10,000,000);
  // its price and earnings are then shown as the formats give them, with no overflow.
  EXPECT_EQ(TextOf(data->descriptionSpeedUpText), "Lv10000001");
  EXPECT_EQ(TextOf(data->descriptionSpeedUpText_2), "+200000020");
  EXPECT_EQ(data->coinSpeedUp, 2000000200);
  // A negative stored balance reads, shows and is stored back as 0.
  EXPECT_EQ(DataManager::Coin(), 0);
  EXPECT_EQ(Keys::Coin.Get(), 0);
  EXPECT_EQ(TextOf(data->coinText), "0");
  // With no battle running an upgrade changes only the stored level.
  Keys::Coin.Set(10000);
  data->OnClick_UpgradePowerUp();
  EXPECT_EQ(DataManager::LevelPowerUp(), 31);
}

TEST_F(DataManagerTest, TheDiceUpgradeReachesTheRunningBattle) {
  Keys::LevelPowerUp.Set(30);
  Keys::Coin.Set(100000);
  BuildAndStart();
  CanonDiceGame* cdg = GameManager::Instance->canonDiceGame;
  ASSERT_TRUE(RunUntil([&] { return cdg->listPlayer.size() >= 2 && cdg->listPlayer[0]; }));
  Player* user = cdg->listPlayer[0];
  Player* bot = cdg->listPlayer[1];
  user->OneFaceNumber = 0;
  data->OnClick_UpgradePowerUp();
  EXPECT_EQ(DataManager::LevelPowerUp(), 31);
  EXPECT_EQ(user->OneFaceNumber, 24);
  EXPECT_EQ(TextOf(data->descriptionPowerUpText), "Lv32");

  // Without the user's cannon the first bot takes the level, one step lower per ID.
  cdg->listPlayer[0] = nullptr;
  Keys::LevelPowerUp.Set(9);
  data->UpgradeNumberOnDicePlayer();
  EXPECT_EQ(bot->OneFaceNumber, 9 - bot->ID);
  cdg->listPlayer[0] = user;
}
