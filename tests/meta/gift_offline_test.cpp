#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "platform/store/player_prefs.hpp"
#include "platform/store/settings_store.hpp"

#include "game/developer_keys.hpp"
#include "game/game_manager.hpp"
#include "meta/data_manager.hpp"
#include "meta/gift_ui.hpp"
#include "meta/offline_earnings_ui.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "platform/core/local_clock.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "scene/menu_pilot.hpp"
#include "services/rv_button_base.hpp"
#include "services/velmora_manager.hpp"
#include "support/fake_ad_mediation.hpp"
#include "support/game_fixture.hpp"
#include "support/game_process.hpp"
#include "support/trace_reader.hpp"

namespace {
constexpr const char* kQuit = "2026-03-10 20:00:00";
int64_t Quit() { return *LocalClock::Parse(kQuit); }

RV_ButtonBase* OfferOf(GameObject* go) { return go->GetComponentInChildren<RV_ButtonBase>(); }
void PressVideo(GameObject* offerObject) { OfferOf(offerObject)->rv_button->GetComponent<Button>()->Click(); }
}  // namespace

class GiftOfflineTest : public GameSceneTest {
 protected:
  ~GiftOfflineTest() override {
    LocalClock::UseSystemClock();
    DeveloperKeys::enabled = false;
  }
  /// The whole game up to its main menu, the local clock standing at `now` when it starts.
  void BuildMenuAt(int64_t now) {
    LocalClock::SetStart(now);
    Build();
    ASSERT_TRUE(RunUntil([] {
      return GameManager::Instance && GameManager::Instance->isShopping && UIManager::Instance->MainMenuUI->activeSelf();
    }));
    ui = UIManager::Instance;
    gift = ui->giftUI;
    offline = ui->offlineEarningsUI;
  }
  void BuildMenu() { BuildMenuAt(Quit()); }
  /// The gift panel as a won level shows it.
  void ShowGift() {
    ui->UpdateHalfCoin();
    gift->gameObject()->SetActive(true);
  }
  void RunFor(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  bool Shown(const GameObject* go) const { return go->activeSelf(); }
  UIManager* ui = nullptr;
  GiftUI* gift = nullptr;
  OfflineEarningsUI* offline = nullptr;
};

TEST_F(GiftOfflineTest, EachShowingFillsTheBarOneStepAndTheFifthOffersTheGift) {
  struct Case {
    int stored, after;
    const char* percent;
    bool claim;
  } cases[] = {
      {0, 20, "20%", false},   {20, 40, "40%", false}, {60, 80, "80%", false},
      {80, 0, "100%", true},   // the fifth step: the bar is emptied and the gift offered
      {100, 0, "100%", true},  // left by a quit between the bar's two writes: the gift it reached
      {35, 40, "40%", false},  // a damaged value counts from its step
      {-20, 20, "20%", false},
  };
  BuildMenu();
  for (const Case& c : cases) {
    Keys::PercentUnlockGift.Set(c.stored);
    // Each round completes a level; none of them is to become a bonus level.
    Keys::IsBonusLevel.Set(0);
    ShowGift();
    RunFor(1.25f);
    EXPECT_EQ(GiftUI::PercentUnlockGift(), c.stored) << c.stored << ": the bar takes 1.33 s";
    EXPECT_FALSE(Shown(gift->rv_ButtonFillGift));
    EXPECT_FALSE(Shown(gift->rv_ButtonClaimGift));
    RunFor(0.15f);
    EXPECT_EQ(GiftUI::PercentUnlockGift(), c.after) << c.stored;
    EXPECT_EQ(gift->percentText->text, c.percent) << c.stored;
    EXPECT_FLOAT_EQ(gift->iconImg->fillAmount, gift->percentImg->fillAmount);
    EXPECT_EQ(Shown(gift->rv_ButtonClaimGift), c.claim) << c.stored;
    // The fill offer comes 0.7 s after the bar stops; the gift's claim at once.
    RunFor(0.75f);
    EXPECT_EQ(Shown(gift->rv_ButtonFillGift), !c.claim) << c.stored;
    EXPECT_EQ(Shown(gift->rv_ButtonClaimGift), c.claim) << c.stored;
    EXPECT_TRUE(Shown(gift->gameObject()));
    gift->NextPhase();
    EXPECT_FALSE(Shown(gift->gameObject()));
    RunUntil([this] { return ui->CompleteUI->activeSelf(); }, 60);
  }
}

TEST_F(GiftOfflineTest, AFillVideoAtFortyRunsToSixtyAndMovesOnAMomentLater) {
  Keys::PercentUnlockGift.Set(20);
  BuildMenu();
  FakeAdMediation ads;
  ads.available = true;
  ShowGift();
  RunFor(2.2f);
  ASSERT_EQ(GiftUI::PercentUnlockGift(), 40);
  ASSERT_TRUE(Shown(gift->rv_ButtonFillGift));
  PressVideo(gift->rv_ButtonFillGift);
  ASSERT_EQ(ads.shown, std::vector<std::string>{"Gift_Progression"});
  Trace::TakeCaptured();
  ads.Finish(true);
  RunFor(1.4f);
  EXPECT_EQ(GiftUI::PercentUnlockGift(), 60);
  EXPECT_EQ(gift->percentText->text, "60%");
  RunFor(0.6f);
  EXPECT_TRUE(Shown(gift->gameObject()));
  EXPECT_EQ(TraceReader::Count(Trace::TakeCaptured(), "coins"), 0);
  RunFor(0.2f);
  // On to the pixel-art bonus, which pays the level's earnings.
  EXPECT_FALSE(Shown(gift->gameObject()));
  const auto coins = TraceReader::Events(Trace::TakeCaptured(), "coins");
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0]["reason"], "level");
  EXPECT_EQ(coins[0]["delta"], ui->halfCoin);
}

// A fill video closed early may still pay late. When the panel it was asked on has been left, the
// payout finds the next level's showing, which has a bar of its own: it fills nothing there.
TEST_F(GiftOfflineTest, ALateFillPayoutAfterThePanelWasLeftFillsNothingOnTheNextShowing) {
  Keys::PercentUnlockGift.Set(20);
  BuildMenu();
  FakeAdMediation ads;
  ads.available = true;
  ShowGift();
  RunFor(2.2f);
  ASSERT_EQ(GiftUI::PercentUnlockGift(), 40);
  RV_ButtonBase* fill = OfferOf(gift->rv_ButtonFillGift);
  PressVideo(gift->rv_ButtonFillGift);
  ASSERT_EQ(ads.shown, std::vector<std::string>{"Gift_Progression"});
  ads.Finish(false);
  RunFor(1.1f);
  ASSERT_TRUE(fill->noThanks_button->activeInHierarchy());
  fill->noThanks_button->GetComponent<Button>()->Click();
  ASSERT_FALSE(Shown(gift->gameObject()));
  ASSERT_TRUE(RunUntil([this] { return ui->CompleteUI->activeSelf(); }, 60));

  Keys::IsBonusLevel.Set(0);
  ShowGift();
  RunFor(2.2f);
  ASSERT_EQ(GiftUI::PercentUnlockGift(), 60);
  ASSERT_TRUE(Shown(gift->rv_ButtonFillGift));
  ads.Reward("Gift_Progression");
  RunFor(2.2f);
  EXPECT_EQ(GiftUI::PercentUnlockGift(), 60);
  EXPECT_EQ(gift->percentText->text, "60%");
  EXPECT_TRUE(Shown(gift->gameObject()));
  EXPECT_TRUE(Shown(gift->rv_ButtonFillGift));

  // The offer on this showing still pays in full.
  PressVideo(gift->rv_ButtonFillGift);
  ads.Finish(true);
  RunFor(1.4f);
  EXPECT_EQ(GiftUI::PercentUnlockGift(), 80);
  RunFor(0.8f);
  EXPECT_FALSE(Shown(gift->gameObject()));
}

TEST_F(GiftOfflineTest, TheGiftPaysBetween250And549AfterItOpensAndTheNextShowingStartsClosed) {
  BuildMenu();
  FakeAdMediation ads;
  ads.available = true;
  for (int round = 0; round < 3; ++round) {
    Keys::PercentUnlockGift.Set(80);
    ShowGift();
    EXPECT_TRUE(Shown(gift->giftIcon));
    EXPECT_FALSE(Shown(gift->gem));
    RunFor(1.5f);
    ASSERT_TRUE(Shown(gift->rv_ButtonClaimGift));
    PressVideo(gift->rv_ButtonClaimGift);
    ASSERT_EQ(ads.shown.back(), "Gift_Claim");
    Trace::TakeCaptured();
    const int before = DataManager::Coin();
    ads.Finish(true);
    EXPECT_TRUE(Shown(gift->gem));
    EXPECT_FALSE(Shown(gift->giftIcon));
    RunFor(1.15f);
    EXPECT_EQ(DataManager::Coin(), before);
    RunFor(0.1f);
    const auto paid = TraceReader::Events(Trace::TakeCaptured(), "coins");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0]["reason"], "gift");
    EXPECT_GE(paid[0]["delta"], 250);
    EXPECT_LE(paid[0]["delta"], 549);
    EXPECT_EQ(gift->percentText->text, "+" + std::to_string(paid[0]["delta"].get<int>())) << "the panel says what it paid";
    RunFor(0.7f);
    EXPECT_TRUE(Shown(gift->gameObject()));
    RunFor(0.1f);
    EXPECT_FALSE(Shown(gift->gameObject()));
    EXPECT_EQ(GiftUI::PercentUnlockGift(), 0);
    ASSERT_TRUE(RunUntil([this] { return ui->CompleteUI->activeSelf(); }, 60));
  }
}

TEST_F(GiftOfflineTest, DecliningTheGiftMovesOnWithoutIt) {
  Keys::PercentUnlockGift.Set(80);
  BuildMenu();
  ShowGift();
  RunFor(2.6f);
  RV_ButtonBase* claim = OfferOf(gift->rv_ButtonClaimGift);
  ASSERT_TRUE(claim->noThanks_button->activeInHierarchy());
  Trace::TakeCaptured();
  claim->noThanks_button->GetComponent<Button>()->Click();
  EXPECT_FALSE(Shown(gift->gameObject()));
  for (const auto& e : TraceReader::Events(Trace::TakeCaptured(), "coins")) EXPECT_EQ(e["reason"], "level");
  // The next showing offers nothing until its own bar has run.
  ASSERT_TRUE(RunUntil([this] { return ui->CompleteUI->activeSelf(); }, 60));
  ShowGift();
  EXPECT_FALSE(Shown(gift->rv_ButtonClaimGift));
  EXPECT_FALSE(Shown(gift->rv_ButtonFillGift));
}

// A full gift is stored as 0 the moment it is offered. Closing the game at the offer keeps it for
// the next showing; a decline gives it up, and a paid claim leaves nothing to keep.
TEST_F(GiftOfflineTest, AFullGiftStillOnOfferWhenTheGameClosesIsOfferedAgain) {
  enum class Before { Nothing, Decline, Claim };
  struct Case {
    const char* ending;
    Before before;
    int stored;
  } cases[] = {{"closed at the offer", Before::Nothing, 80},
               {"declined, then closed", Before::Decline, 0},
               {"claimed, then closed", Before::Claim, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending);
    PlayerPrefs::store().OpenInMemory();
    Keys::PercentUnlockGift.Set(80);
    BuildMenu();
    FakeAdMediation ads;
    ads.available = true;
    ShowGift();
    RunFor(2.6f);
    ASSERT_TRUE(Shown(gift->rv_ButtonClaimGift));
    EXPECT_EQ(GiftUI::PercentUnlockGift(), 0);
    if (c.before == Before::Decline) {
      OfferOf(gift->rv_ButtonClaimGift)->noThanks_button->GetComponent<Button>()->Click();
    } else if (c.before == Before::Claim) {
      PressVideo(gift->rv_ButtonClaimGift);
      ads.Finish(true);
      RunFor(1.3f);
    }
    engine.UnloadScene();  // the window closed
    EXPECT_EQ(GiftUI::PercentUnlockGift(), c.stored);
  }
}

TEST_F(GiftOfflineTest, DeveloperKeysFillAndOpenTheGiftOnlyInDeveloperRuns) {
  Keys::PercentUnlockGift.Set(20);
  BuildMenu();
  ShowGift();
  RunFor(2.2f);
  ASSERT_EQ(GiftUI::PercentUnlockGift(), 40);
  auto press = [this](KeyCode key) {
    Input::KeyDown(key);
    Frames(1);
    Input::KeyUp(key);
  };
  Trace::TakeCaptured();
  press(KeyCode::B);
  press(KeyCode::V);
  RunFor(2.5f);
  EXPECT_EQ(GiftUI::PercentUnlockGift(), 40) << "a stray key in a player's game changes nothing";
  EXPECT_EQ(TraceReader::Count(Trace::TakeCaptured(), "coins"), 0);
  EXPECT_TRUE(Shown(gift->gameObject()));

  DeveloperKeys::enabled = true;
  press(KeyCode::V);
  RunFor(1.3f);
  const auto coins = TraceReader::Events(Trace::TakeCaptured(), "coins");
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0]["reason"], "gift");
  ASSERT_TRUE(RunUntil([this] { return ui->CompleteUI->activeSelf(); }, 60));
  ShowGift();
  RunFor(2.2f);
  press(KeyCode::B);
  RunFor(1.5f);
  DeveloperKeys::enabled = false;
  EXPECT_EQ(GiftUI::PercentUnlockGift(), 80);
  RunFor(0.7f);
  EXPECT_FALSE(Shown(gift->gameObject())) << "a fill by key moves on as a fill video does";
}

// The offer by time away: whole minutes, at most 400, and only above 60 is the panel shown.
TEST_F(GiftOfflineTest, TheOfferAtStartUpFollowsTheTimeAway) {
  struct Case {
    const char* lastLogin;  // nullptr: never quit before
    int64_t away;           // seconds from the quit to this start
    int coin;
    bool shown;
  } cases[] = {
      {nullptr, 0, 0, false},
      {kQuit, 59 * 60 + 59, 59, false},
      {kQuit, 60 * 60, 60, false},
      {kQuit, 60 * 60 + 59, 60, false},
      {kQuit, 61 * 60, 61, true},
      {kQuit, 400 * 60 + 59, 400, true},
      {kQuit, 3 * 86400, 400, true},
      {kQuit, -1, 0, false},  // the clock was set back
      {kQuit, -3 * 86400, 0, false},
      {"0001-01-01 00:00:00", 0, 400, true},
      // A quit time that cannot be read counts as none.
      {"", 3 * 86400, 0, false},
      {"2026-02-30 20:00:00", 3 * 86400, 0, false},
      {"10/03/2026 20:00", 3 * 86400, 0, false},
  };
  for (const Case& c : cases) {
    PlayerPrefs::store().OpenInMemory();
    if (c.lastLogin) Keys::LAST_LOGIN.Set(c.lastLogin);
    BuildMenuAt(Quit() + c.away);
    const std::string label = std::string(c.lastLogin ? c.lastLogin : "none") + " + " + std::to_string(c.away) + " s";
    EXPECT_EQ(offline->coin, c.coin) << label;
    EXPECT_EQ(offline->coinText->text, std::to_string(c.coin)) << label;
    EXPECT_EQ(Shown(offline->gameObject()), c.shown) << label;
    EXPECT_EQ(DataManager::Coin(), 0) << label << ": nothing is paid before the player answers";
    engine.UnloadScene();
  }
}

TEST_F(GiftOfflineTest, TheVideoPaysTwiceTheOfferAndTheDeclinePaysItOnce) {
  struct Case {
    bool video;
    int64_t away;
    int paid;
    const char* reason;
  } cases[] = {{true, 61 * 60, 122, "offline_video"}, {false, 61 * 60, 61, "offline"}, {true, 3 * 86400, 800, "offline_video"}};
  for (const Case& c : cases) {
    PlayerPrefs::store().OpenInMemory();
    Keys::LAST_LOGIN.Set(kQuit);
    Keys::Coin.Set(5);
    BuildMenuAt(Quit() + c.away);
    FakeAdMediation ads;
    ads.available = true;
    ASSERT_TRUE(Shown(offline->gameObject()));
    // The panel lies over the menu: START cannot be pressed until it is answered.
    Transform* start = GameManager::Instance->startText->transform()->parent();
    EXPECT_EQ(UIEventSystem::ButtonAtScreenPoint(ScreenCenterOf(start->gameObject()->GetComponent<RectTransform>())),
              nullptr);
    RunFor(1.1f);
    // The publisher's cross-promotion stays away while the panel asks, and comes back after.
    GameObject* promo = VelmoraManager::Instance->vmCrossPromo;
    EXPECT_FALSE(promo->activeSelf());
    Trace::TakeCaptured();
    RV_ButtonBase* offer = OfferOf(offline->gameObject());
    if (c.video) {
      offer->rv_button->GetComponent<Button>()->Click();
      EXPECT_EQ(ads.shown, std::vector<std::string>{"Offline_Earning"});
      EXPECT_TRUE(Shown(offline->gameObject())) << "paid only once the video is watched";
      ads.Finish(true);
    } else {
      offer->noThanks_button->GetComponent<Button>()->Click();
    }
    EXPECT_FALSE(Shown(offline->gameObject()));
    EXPECT_TRUE(promo->activeSelf());
    EXPECT_NE(UIEventSystem::ButtonAtScreenPoint(ScreenCenterOf(start->gameObject()->GetComponent<RectTransform>())),
              nullptr);
    const auto coins = TraceReader::Events(Trace::TakeCaptured(), "coins");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]["delta"], c.paid);
    EXPECT_EQ(coins[0]["reason"], c.reason);
    EXPECT_EQ(DataManager::Coin(), 5 + c.paid);
    engine.UnloadScene();
  }
  EXPECT_EQ(OfflineEarningsUI::TimeAwayText(3 * 86400 + 4 * 3600 + 5 * 60 + 6), "3 Days 4 Hours 5 Minutes 6 Seconds Ago");
}

// A video closed early may still pay late; by then the plain claim has paid and the panel is gone.
TEST_F(GiftOfflineTest, ALatePayoutAfterThePlainClaimPaysNothingMore) {
  Keys::LAST_LOGIN.Set(kQuit);
  BuildMenuAt(Quit() + 2 * 3600);
  FakeAdMediation ads;
  ads.available = true;
  RunFor(1.1f);
  RV_ButtonBase* offer = OfferOf(offline->gameObject());
  offer->rv_button->GetComponent<Button>()->Click();
  ASSERT_EQ(ads.shown, std::vector<std::string>{"Offline_Earning"});
  ads.Finish(false);
  RunFor(1.1f);
  ASSERT_TRUE(offer->noThanks_button->activeInHierarchy());
  offer->noThanks_button->GetComponent<Button>()->Click();
  EXPECT_EQ(DataManager::Coin(), 120);
  ads.Reward("Offline_Earning");
  EXPECT_EQ(DataManager::Coin(), 120);
}

TEST_F(GiftOfflineTest, QuittingStoresTheClocksTimeAndTheNextStartMeasuresFromIt) {
  BuildMenuAt(Quit());
  RunFor(10.0f);
  engine.UnloadScene();
  EXPECT_EQ(OfflineEarningsUI::LAST_LOGIN(), "2026-03-10 20:00:10");
  // Two hours later: 120 minutes away.
  BuildMenuAt(Quit() + 10 + 2 * 3600);
  EXPECT_EQ(offline->coin, 120);
  EXPECT_TRUE(Shown(offline->gameObject()));
}

// The pilot answers the offline panel and every gift panel as a person would, sometimes with the
// video and sometimes without; every coin that changes hands is traced.
TEST_F(GiftOfflineTest, ThePilotGoesThroughTheOfflineAndGiftPanelsAndTheCoinsAddUp) {
  Keys::LAST_LOGIN.Set(kQuit);
  Keys::PercentUnlockGift.Set(80);
  LocalClock::SetStart(Quit() + 2 * 3600);
  Trace::TakeCaptured();
  GameSetup setup;
  setup.autoplay = true;
  engine.LoadScene([setup](Scene& s) { BuildGameScene(s, setup); });
  FakeAdMediation ads;
  ads.available = true;
  std::string log;
  auto played = [&](int levels) {
    return RunUntil(
        [&] {
          // Every video the pilot starts is watched to the end.
          ads.Finish(true);
          return TraceReader::Count(log += Trace::TakeCaptured(), "level_setup") >= levels;
        },
        60 * 300);
  };
  ASSERT_TRUE(played(5));

  int64_t sum = 0;
  std::map<std::string, int> reasons;
  for (const auto& e : TraceReader::Events(log, "coins")) {
    sum += e["delta"].get<int64_t>();
    ++reasons[e["reason"]];
  }
  EXPECT_EQ(sum, DataManager::Coin());
  EXPECT_EQ(reasons["offline"] + reasons["offline_video"], 1);
  int gifts = 0;
  for (const auto& e : TraceReader::Events(log, "screen")) gifts += e["name"] == "GiftUI";
  EXPECT_GE(gifts, 2);
  EXPECT_GE(reasons["gift"], 1) << "the bar from 80 offers the gift at the first won level";
  int fills = 0, claims = 0;
  for (const std::string& p : ads.shown) {
    fills += p == "Gift_Progression";
    claims += p == "Gift_Claim";
  }
  EXPECT_EQ(claims, reasons["gift"]);
  EXPECT_GE(fills + claims, 2) << "the pilot tries a video now and then";
  EXPECT_GE(reasons["level"], 2) << "and leads on without one as often";
}

// A headless run started with --clock measures the time away by it and stores its quit time by
// it, so a run can be repeated to the second.
TEST(GiftOfflineRunTest, TheClockOptionFixesTheTimeAwayAndTheStoredQuitTime) {
  const auto dir = std::filesystem::temp_directory_path() / ("cubefront-offline-run-test-" + std::to_string(::getpid()));
  const std::string trace = (dir / "trace").string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string common = "--headless --autoplay --seed 5 --frames 600 --data-dir " + dir.string() + " --trace " + trace;
  GameProcessResult first =
      RunGame(common + " --set-pref 'LAST_LOGIN=s:2026-03-07 20:00:00' --clock '2026-03-10 20:00:00'");
  ASSERT_EQ(first.status, 0) << first.output;
  auto offline = TraceReader::Events(TraceReader::ReadFile(trace), "coins");
  ASSERT_FALSE(offline.empty());
  EXPECT_EQ(offline[0]["reason"].get<std::string>().rfind("offline", 0), 0u);
  EXPECT_EQ(offline[0]["delta"].get<int>() % 400, 0) << "three days away: 400, or 800 with the video";
  SettingsStore store;
  ASSERT_TRUE(store.Open((dir / "progress.sqlite3").string()));
  EXPECT_EQ(store.GetString("LAST_LOGIN"), "2026-03-10 20:00:10");
  store.Close();

  // Half an hour after that quit: nothing to offer.
  GameProcessResult second = RunGame(common + " --clock '2026-03-10 20:30:10'");
  ASSERT_EQ(second.status, 0) << second.output;
  for (const auto& e : TraceReader::Events(TraceReader::ReadFile(trace), "coins"))
    EXPECT_EQ(e["reason"].get<std::string>().rfind("offline", 0), std::string::npos) << e.dump();
  std::filesystem::remove_all(dir);
}
