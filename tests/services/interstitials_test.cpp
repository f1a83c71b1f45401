#include <gtest/gtest.h>

#include "game/game_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/game_object.hpp"
#include "services/ad_manager.hpp"
#include "services/reward_video_ad_manager.hpp"
#include "support/fake_ad_mediation.hpp"
#include "support/game_fixture.hpp"
#include "support/scene_fixture.hpp"

// The scheduler alone, with the publisher service ready and no level running (untimed).
class InterstitialTest : public SceneTest {
 protected:
  void SetUp() override {
    GameManager::isVelmoraSDKInit = true;
    ads.interstitialReady = true;
    engine.LoadScene([this](Scene& s) {
      manager = s.CreateGameObject("AdManager")->AddComponent<AdManager>();
      rv = s.CreateGameObject("RewardVideoAdManager")->AddComponent<RewardVideoAdManager>();
    });
  }
  void TearDown() override { GameManager::isVelmoraSDKInit = false; }
  void RunFor(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // Plays on with a touch every 10 seconds, so the idle advert stays away.
  void RunTouching(float seconds) {
    for (; seconds > 10.0f; seconds -= 10.0f) {
      RunFor(10.0f);
      Touch();
    }
    RunFor(seconds);
  }
  void Touch() {
    Input::PointerDown(Vector2(5.0f, 5.0f));
    Frames(1);
    Input::PointerUp(Vector2(5.0f, 5.0f));
    Frames(1);
  }
  FakeAdMediation ads;
  AdManager* manager = nullptr;
  RewardVideoAdManager* rv = nullptr;
};

TEST_F(InterstitialTest, ATouchEvery25SecondsKeepsTheIdleAdvertAwayAnd26WithoutOneBringsIt) {
  for (int i = 0; i < 3; ++i) {
    RunFor(24.9f);
    EXPECT_TRUE(ads.interstitials.empty()) << i;
    Touch();
  }
  // The counter ticks on whole seconds: 25 ticks at most in 24.9 s, 26 at least in 26.1 s.
  RunFor(24.9f);
  EXPECT_TRUE(ads.interstitials.empty());
  RunFor(1.2f);
  ASSERT_EQ(ads.interstitials, std::vector<std::string>{"AdsAfk20s"});
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_TRUE(manager->isShowAd);
  // While it is open the timers stand still; closing it restarts them and loads the next one.
  RunFor(40.0f);
  EXPECT_EQ(ads.interstitials.size(), 1u);
  // One load so far, the start-up's.
  EXPECT_EQ(ads.interstitialLoads, 1);
  ads.CloseInterstitial();
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(manager->isShowAd);
  EXPECT_EQ(manager->timeAdAfk20s, 0.0f);
  EXPECT_EQ(ads.interstitialLoads, 2);
}

TEST_F(InterstitialTest, OnRequestAnAdvertNeedsTwentySecondsSinceTheLast) {
  RunFor(19.5f);
  manager->AdFunc();
  Frames(1);
  EXPECT_TRUE(ads.interstitials.empty());
  RunFor(1.0f);
  manager->AdFunc();
  EXPECT_EQ(ads.interstitials, std::vector<std::string>{"AdsFunc"});
  // A second request while one is open does nothing.
  manager->AdFunc();
  manager->ShowAd(AdManager::AdsType::AdsPer30s);
  EXPECT_EQ(ads.interstitials.size(), 1u);
  EXPECT_EQ(manager->currentAdsType, AdManager::AdsType::AdsFunc);
}

TEST_F(InterstitialTest, ThePlayTimerSkipsTheSecondsAVideoIsOpenAndFiresAtThirty) {
  manager->StartAd30();
  RunTouching(10.0f);
  const float counted = manager->timeAd30;
  EXPECT_NEAR(counted, 11.0f, 1.0f);
  bool ok = false;
  ads.available = true;
  rv->ShowRewardedVideoAds(nullptr, ok, RewardVideoAdManager::PlacementNameType::Upgrade_Dice);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(manager->isShowAd);
  RunTouching(15.0f);
  EXPECT_EQ(manager->timeAd30, counted);
  EXPECT_TRUE(ads.interstitials.empty());
  // Closing the video restarts every timer.
  ads.Finish(false);
  EXPECT_EQ(manager->timeAd30, 0.0f);
  RunTouching(28.5f);
  EXPECT_TRUE(ads.interstitials.empty());
  EXPECT_LT(manager->timeAd30, 30.0f);
  RunFor(2.0f);
  EXPECT_EQ(ads.interstitials, std::vector<std::string>{"AdsPer30s"});
  EXPECT_EQ(manager->timeAd30, 30.0f);
}

TEST_F(InterstitialTest, NothingReadyOrAFailedShowLeavesNoAdvertPendingAndTheTimersRestart) {
  // Nothing ready: released one frame later.
  ads.interstitialReady = false;
  RunFor(5.0f);
  manager->ShowAd(AdManager::AdsType::AdsFunc);
  EXPECT_TRUE(manager->isShowAd);
  Frames(1);
  EXPECT_FALSE(manager->isShowAd);
  EXPECT_EQ(manager->timeCooldown, 0.0f);
  EXPECT_TRUE(ads.interstitials.empty());
  // A show that fails sends no "closed": the scheduler must not wait on it for ever.
  ads.interstitialReady = true;
  ads.failShows = true;
  RunFor(3.0f);
  const int loads = ads.interstitialLoads;
  manager->ShowAd(AdManager::AdsType::AdsFunc);
  ASSERT_EQ(ads.interstitials.size(), 1u);
  ads.FailInterstitial();
  EXPECT_FALSE(manager->isShowAd);
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_EQ(manager->timeCooldown, 0.0f);
  EXPECT_EQ(ads.interstitialLoads, loads + 1);
  RunFor(3.0f);
  EXPECT_NEAR(manager->timeCooldown, 3.0f, 1.0f);
}

class InterstitialLevelTest : public GameSceneTest {};

TEST_F(InterstitialLevelTest, TimedLevelsHaveNoPlayTimerAndStoppingItThereChangesNothing) {
  Build();
  ASSERT_TRUE(RunUntil([] { return GameManager::isVelmoraSDKInit; }));
  ASSERT_EQ(GameManager::Instance->timerType, GameManager::TimerType::_60s);
  AdManager* manager = AdManager::Instance;
  manager->timeAd30 = 7.0f;
  manager->isRunAd30 = true;
  manager->StopAd30();
  EXPECT_EQ(manager->timeAd30, 7.0f);
  EXPECT_TRUE(manager->isRunAd30);
  manager->isRunAd30 = false;
  manager->StartAd30();
  Frames(60 * 3);
  EXPECT_FALSE(manager->isRunAd30);
  EXPECT_EQ(manager->timeAd30, 7.0f);
}
