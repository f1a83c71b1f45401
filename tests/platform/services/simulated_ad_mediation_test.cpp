/*
 * Drives a pretend advert service through loading, showing, closing early and failing, without any
 * network. Build makes a scene with the service, a panel and a countdown text, and its handlers
 * append to events, so the order of callbacks can be compared. Time passes only through Frames and
 * RunFor. Results are also read back from the captured trace, which the fixture switches on before
 * a test and off after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/trace.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/services/simulated_ad_mediation.hpp"
#include "platform/ui/text.hpp"
#include "support/scene_fixture.hpp"
#include "support/trace_reader.hpp"

namespace fs = std::filesystem;
using Mode = SimulatedAdMediation::Mode;

class SimulatedAdMediationTest : public SceneTest {
 protected:
  SimulatedAdMediationTest() { Trace::CaptureForTests(true); }
  ~SimulatedAdMediationTest() override {
    Trace::CaptureForTests(false);
    // The error_code form does not throw when no config was ever written, and an exception leaving
    // a destructor would end the program.
    std::error_code ec;
    fs::remove(path, ec);
  }
  // The service with its panel, every event it sends written down in order.
  void Build(const std::string& config = "") {
    if (!config.empty()) {
      // The temporary stream is closed at the end of this statement, so the text is on disk before
      // LoadConfig reads it.
      std::ofstream(path) << config;
    }
    // Loading replaces the previous scene, so a second Build in one test points ads at a new
    // service. The events list is not cleared here.
    engine.LoadScene([this, config](Scene& s) {
      ads = s.CreateGameObject("Ads")->AddComponent<SimulatedAdMediation>();
      if (!config.empty()) ads->LoadConfig(path.string());
      ads->panel = s.CreateGameObject("Panel");
      ads->countdownText = s.CreateGameObject("Countdown")->AddComponent<Text>();
      AdMediation::RewardedHandlers r;
      r.opened = [this] { events.push_back("opened"); };
      r.closed = [this] { events.push_back("closed"); };
      r.rewarded = [this](const std::string& p) { events.push_back("rewarded " + p); };
      r.showFailed = [this](const std::string&) { events.push_back("show failed"); };
      ads->AddRewardedHandlers(r);
      AdMediation::InterstitialHandlers i;
      i.ready = [this] { events.push_back("interstitial ready"); };
      i.loadFailed = [this](const std::string&) { events.push_back("interstitial load failed"); };
      i.closed = [this] { events.push_back("interstitial closed"); };
      ads->AddInterstitialHandlers(i);
    });
  }
  // Adding a half rounds to the nearest frame, where a plain cast could lose one to float error:
  // 2.9 s gives 174 frames.
  void RunFor(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // The process id keeps test processes running at the same time from sharing one config file.
  fs::path path = fs::temp_directory_path() / ("cubefront-ads-" + std::to_string(getpid()) + ".json");
  SimulatedAdMediation* ads = nullptr;
  std::vector<std::string> events;
};

TEST_F(SimulatedAdMediationTest, AVideoWatchedToTheEndPaysAndOneClosedEarlyDoesNot) {
  Build(R"({"rewarded": {"loadSeconds": 1.0, "watchSeconds": 3.0}})");
  Frames(1);
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  RunFor(1.05f);
  ASSERT_TRUE(ads->IsRewardedVideoAvailable());
  ads->ShowRewardedVideo("Skip_Level");
  EXPECT_TRUE(ads->panel->activeSelf());
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  RunFor(2.9f);
  // 174 of the 180 frames are over; the remaining 0.1 s is rounded up to 1, so the text does not
  // reach 0 early.
  EXPECT_EQ(ads->countdownText->text, "Reward in 1");
  EXPECT_EQ(events, std::vector<std::string>{"opened"});
  RunFor(0.2f);
  EXPECT_FALSE(ads->panel->activeSelf());
  // The reward arrives before the close, so a closed handler can already know whether it was
  // earned.
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "rewarded Skip_Level", "closed"}));

  // The next video loads, and closing it early pays nothing.
  events.clear();
  RunFor(1.1f);
  ads->ShowRewardedVideo("Skin_Claim");
  // One of the three seconds is watched, well short of the reward.
  RunFor(1.0f);
  ads->OnClick_Close();
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
  // The trace covers the whole test, including the first video, whose entries in events were
  // cleared above.
  const auto traced = TraceReader::Events(Trace::TakeCaptured(), "ad");
  ASSERT_EQ(traced.size(), 2u);
  EXPECT_EQ(traced[0]["result"], "rewarded");
  EXPECT_EQ(traced[1]["placement"], "Skin_Claim");
  EXPECT_EQ(traced[1]["result"], "closed_early");
}

TEST_F(SimulatedAdMediationTest, ABrokenConfigMeansNoAdvertsAndBadValuesKeepTheirDefaults) {
  // The first text does not parse; the second is valid JSON but an array where an object is
  // needed.
  for (const char* broken : {"{ not json", "[1, 2]"}) {
    Build(broken);
    events.clear();
    // Three seconds is past the default load time of one, so a missing video is a refusal and not
    // a slow load.
    RunFor(3.0f);
    EXPECT_FALSE(ads->IsRewardedVideoAvailable()) << broken;
    ads->ShowRewardedVideo("Skip_Level");
    ads->LoadInterstitial();
    RunFor(3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"show failed", "interstitial load failed"})) << broken;
    EXPECT_FALSE(ads->panel->activeSelf());
  }
  Build(R"({"rewarded": {"mode": "sometimes", "loadSeconds": -2, "watchSeconds": 1e9}, "interstitial": 3})");
  // Each bad setting falls back by itself: an unknown mode, a negative time, a time far too long,
  // and a number where the interstitial's object belongs.
  EXPECT_EQ(ads->rewardedSettings.mode, Mode::Ready);
  EXPECT_EQ(ads->rewardedSettings.loadSeconds, 1.0f);
  EXPECT_EQ(ads->rewardedSettings.watchSeconds, 5.0f);
  EXPECT_EQ(ads->interstitialSettings.mode, Mode::Ready);
}

TEST_F(SimulatedAdMediationTest, FailingAndSlowServicesAndTheirOverrides) {
  // A bare mode is accepted, as is service=mode; an unknown service, an unknown mode and an empty
  // text are refused. A message is written exactly when the text is refused.
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {{"failing", true},          {"rewarded=slow", true}, {"interstitial=unavailable", true},
               {"banner=ready", true},     {"video=slow", false},   {"rewarded=", false},
               {"rewarded=quick", false},  {"", false}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(SimulatedAdMediation::ValidOverride(c.text, error), c.valid) << c.text;
    EXPECT_EQ(error.empty(), c.valid) << c.text;
  }

  Build();
  std::string error;
  ASSERT_TRUE(ads->ApplyOverride("rewarded=failing", error));
  RunFor(1.1f);
  // A failing service still loads its video; the failure comes only when it is shown, and the
  // panel stays hidden.
  ASSERT_TRUE(ads->IsRewardedVideoAvailable());
  ads->ShowRewardedVideo("Gift_Claim");
  Frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"show failed"});
  EXPECT_FALSE(ads->panel->activeSelf());
  EXPECT_EQ(TraceReader::Last(Trace::TakeCaptured(), "ad")["result"], "show_failed");

  Build();
  ASSERT_TRUE(ads->ApplyOverride("slow", error));
  // Changed after the override but before the first frame, and still obeyed. 9.9 s is 594 frames
  // of the 600 needed, and the 0.2 s below adds 12.
  ads->slowLoadSeconds = 10.0f;
  RunFor(9.9f);
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  RunFor(0.2f);
  EXPECT_TRUE(ads->IsRewardedVideoAvailable());
}
