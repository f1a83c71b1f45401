/*
 * Drives the menus and end screens of the built game headlessly: the share bar, the level-won,
 * level-lost and bonus cards, the ranking, the settings, and the notice about a save file that
 * fails. A test usually stores its starting progress, builds the scene up to the main menu, calls
 * the same handlers the buttons use, then runs frames until the animations and delayed payments
 * are through. Results are read from three places: the panels themselves, the stored keys, and the
 * captured trace of screens and coins. The store, the trace and the manager instances outlive a
 * single call, so tests empty the trace before the part they measure and reopen the store where
 * they run several cases.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "game/game_manager.hpp"
#include "meta/audio_manager.hpp"
#include "meta/complete_ui.hpp"
#include "meta/data_manager.hpp"
#include "meta/player_result.hpp"
#include "meta/result_ui.hpp"
#include "meta/settings_ui.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "meta/vibration_manager.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/services/simulated_publisher.hpp"
#include "platform/store/player_prefs.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "players/player.hpp"
#include "services/rv_bonus_x.hpp"
#include "services/rv_button_base.hpp"
#include "services/rv_button_claim_x_gem_bonus_level.hpp"
#include "services/rv_button_fill_turret.hpp"
#include "services/rv_button_skip_level.hpp"
#include "support/fake_ad_mediation.hpp"
#include "support/game_fixture.hpp"
#include "support/trace_reader.hpp"

// The share bar alone: a UIManager with four bars and players that own cube counts.
class ShareBarTest : public SceneTest {
 protected:
  // Builds only what the bars need. Each bar starts at 50 by 120, a size no check expects, so a
  // bar that UpdateBarUI fails to touch shows up as a wrong size.
  void SetUp() override {
    engine.LoadScene([this](Scene& s) {
      ui = s.CreateGameObject("UI")->AddComponent<UIManager>();
      for (int i = 0; i < 4; ++i) {
        GameObject* bar = s.CreateGameObject("Bar" + std::to_string(i));
        ui->barPlayers[static_cast<size_t>(i)] = bar->AddComponent<RectTransform>();
        bar->GetComponent<RectTransform>()->SetSizeDelta({50.0f, 120.0f});
        players[i] = s.CreateGameObject("P" + std::to_string(i))->AddComponent<Player>();
      }
    });
  }
  // Only the length of listCube stands for a player's share here. The entries are null, so code
  // under test may count them but must not follow them.
  void Own(int id, int cubes) { players[id]->listCube.assign(static_cast<size_t>(cubes), nullptr); }
  UIManager* ui = nullptr;
  Player* players[4] = {};
};

// The second argument is the number of cubes the shares are measured against. An empty player list
// and a total of zero must both end in width 0 and height 200, the latter without dividing by the
// zero.
TEST_F(ShareBarTest, BarsStackTheSharesAndAnEmptyBoardFlattensThem) {
  ui->UpdateBarUI({}, 100);
  for (RectTransform* bar : ui->barPlayers) EXPECT_EQ(bar->sizeDelta(), Vector2(0.0f, 200.0f));
  ui->UpdateBarUI({players[0]}, 0);
  for (RectTransform* bar : ui->barPlayers) EXPECT_EQ(bar->sizeDelta(), Vector2(0.0f, 200.0f));

  Own(0, 30);
  Own(1, 70);
  ui->UpdateBarUI({players[0], players[1]}, 100);
  // Targets are running sums over a full width of 776, not single shares: player 0 owns 30 of 100,
  // so 0.3 * 776 = 232.8, and player 1 ends at (30 + 70) / 100 * 776 = 776.
  EXPECT_NEAR(ui->_targetWidth[0], 232.8f, 1e-3f);
  EXPECT_NEAR(ui->_targetWidth[1], 776.0f, 1e-3f);
  // The widths move toward their targets at twice the frame time per frame.
  Time::deltaTime = 0.1f;
  ui->UpdateBarUI({players[0], players[1]}, 100);
  // With a frame time of 0.1 the step is 2 * 0.1 = 0.2 of the way from 0 to 232.8, which is 46.56.
  // This holds only if the call before it left the width at 0. The height is set at once and does
  // not ease.
  EXPECT_NEAR(ui->barPlayers[0]->sizeDelta().x, 232.8f * 0.2f, 1e-3f);
  EXPECT_FLOAT_EQ(ui->barPlayers[0]->sizeDelta().y, 200.0f);

  // A two-player battle after a four-player one: the bars of absent players end with the last
  // present one instead of keeping the old battle's shares.
  Own(2, 10);
  Own(3, 10);
  // The four-player call gives bars 2 and 3 targets of their own, out of 30 + 70 + 10 + 10 = 120
  // cubes. Without it the next call would have no old shares to replace and the check would prove
  // less.
  ui->UpdateBarUI({players[0], players[1], players[2], players[3]}, 120);
  ui->UpdateBarUI({players[0], players[1]}, 100);
  EXPECT_NEAR(ui->_targetWidth[2], 776.0f, 1e-3f);
  EXPECT_NEAR(ui->_targetWidth[3], 776.0f, 1e-3f);
}

class ScreensTest : public GameSceneTest {
 protected:
  // Builds the whole game scene and runs it until the main menu is up. Progress that the scene
  // should start from must be stored before this call. It may be called again after the store is
  // reopened, and ui is fetched anew each time because the new scene has its own UIManager.
  void BuildMenu() {
    Build();
    // The menu is up once the level set-up has shown it (every panel starts shown).
    ASSERT_TRUE(RunUntil([] {
      return GameManager::Instance && GameManager::Instance->isShopping && UIManager::Instance->MainMenuUI->activeSelf();
    }));
    ui = UIManager::Instance;
  }
  CompleteUI* Complete() { return ui->CompleteUI->GetComponent<CompleteUI>(); }
  // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame, so a product
  // that lands just under a whole number is not cut: 0.15 s gives 9 frames, not 8.
  void RunFor(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  UIManager* ui = nullptr;
};

// The trace is emptied before the scene is built, so the main menu's own showing is the first name
// in the list. The flag picks the bonus variant of an end screen, which is why Show_FailUI(true)
// is traced as FailLevelBonusUI.
TEST_F(ScreensTest, EveryPanelShownIsTracedAndOnlyOneFullScreenPanelShows) {
  Trace::TakeCaptured();
  BuildMenu();
  ui->ShowCompleteUI(false);
  ui->Show_FailUI(true);
  ui->OnClick_OpenSettingsUI();
  ui->OnClick_OpenShop();
  ui->OnClick_OpenResultUI();
  std::vector<std::string> names;
  for (const auto& e : TraceReader::Events(Trace::TakeCaptured(), "screen")) names.push_back(e["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"MainMenuUI", "CompleteUI", "FailLevelBonusUI", "SettingsUI", "Shop",
                                              "ResultUI"}));
  // Main menu, level-won and level-lost panels replace one another, so only the last of them is
  // still active. The shop, opened later, lies over it and does not switch it off.
  EXPECT_FALSE(ui->MainMenuUI->activeSelf());
  EXPECT_FALSE(ui->CompleteUI->activeSelf());
  EXPECT_TRUE(ui->FailLevelBonusUI->activeSelf());
  EXPECT_TRUE(ui->Shop_Skin->activeSelf());
  // The two shop pages exclude each other: opening the block page must hide the skin page.
  ui->OnClick_OpenBlock();
  EXPECT_FALSE(ui->Shop_Skin->activeSelf());
  EXPECT_TRUE(ui->Shop_Block->activeSelf());
}

TEST_F(ScreensTest, LevelEarningsFollowTheUpgrades) {
  struct Case {
    int dice, earnings, halfCoin;
  } cases[] = {{0, 0, 200}, {2, 1, 420}, {5, 3, 810}};
  BuildMenu();
  for (const Case& c : cases) {
    // The upgrade levels are written while the scene is already running, so ShowCompleteUI has to
    // read them each time it is called and not keep those of the first case.
    Keys::LevelPowerUp.Set(c.dice);
    Keys::LevelSpeedUp.Set(c.earnings);
    ui->ShowCompleteUI(false);
    EXPECT_EQ(ui->halfCoin, c.halfCoin) << c.dice << "/" << c.earnings;
    EXPECT_EQ(ui->completeEarningsText->text, "+" + std::to_string(c.halfCoin));
    for (GameObject* go : ui->completeEarningsRow) EXPECT_TRUE(go->activeSelf()) << go->name;
    // The caption has a separate position for when the earnings row is shown, and the row and the
    // caption must change together.
    EXPECT_EQ(ui->completeCaption->anchoredPosition(), ui->completeCaptionWithEarnings);
  }
}

// A win adds ten points, so 90 reaches 100 here. The bar is checked halfway through its animation,
// when the claim must still be hidden, and again after 1.1 s, when the stored percentage has
// wrapped to 0 and the unlock count has gone from 2 to 3.
TEST_F(ScreensTest, TurretProgressFromNinetyUnlocksAndTheClaimGrantsTheMappedSkin) {
  Keys::PercentUnlockTurret.Set(90);
  Keys::CurrentUnlockTurret.Set(2);
  BuildMenu();
  CompleteUI* complete = Complete();
  int granted = 0;
  // Replaces the real grant with one that records the skin number, so the claim can be checked
  // without changing which skins are owned.
  complete->grantTurretSkin = [&](int skin) { granted = skin; };
  ui->ShowCompleteUI(false);
  RunFor(0.5f);
  EXPECT_FALSE(complete->rv_ButtonClaim->activeSelf());
  EXPECT_GT(complete->iconImg->fillAmount, 0.9f);
  RunFor(0.6f);
  EXPECT_EQ(complete->percentText->text, "100%");
  EXPECT_EQ(CompleteUI::PercentUnlockTurret(), 0);
  EXPECT_EQ(CompleteUI::CurrentUnlockTurret(), 3);
  EXPECT_TRUE(complete->rv_ButtonClaim->activeSelf());
  EXPECT_FALSE(complete->rv_ButtonFill->activeSelf());
  complete->Reward_Claim();
  // The skin comes from the count after the unlock: 3 maps to skin 5, as in the table below, where
  // 2 would have given 3.
  EXPECT_EQ(granted, 5);

  struct Case {
    int unlocked, skin;
  } cases[] = {{0, 0}, {1, 2}, {2, 3}, {3, 5}, {4, 6}, {5, 8}, {6, 9}, {7, 0}};
  // Skin numbers are not consecutive, so the mapping is a table. Counts outside 1 to 6 give 0,
  // here tried with 0 and 7.
  for (const Case& c : cases) EXPECT_EQ(CompleteUI::TurretSkinForUnlock(c.unlocked), c.skin) << c.unlocked;
}

// The bar moves on to the next turret as soon as it is full; closing the game at the offer puts
// it back, so the next complete screen offers the same turret. A decline gives it up.
TEST_F(ScreensTest, ATurretStillOnOfferWhenTheGameClosesIsOfferedAgain) {
  for (const bool declined : {false, true}) {
    SCOPED_TRACE(declined ? "declined, then closed" : "closed at the offer");
    // A fresh store for each pass, so the second does not start from what the first one left.
    PlayerPrefs::store().OpenInMemory();
    Keys::PercentUnlockTurret.Set(90);
    Keys::CurrentUnlockTurret.Set(2);
    BuildMenu();
    ui->ShowCompleteUI(false);
    RunFor(1.2f);
    ASSERT_TRUE(Complete()->rv_ButtonClaim->activeSelf());
    ASSERT_EQ(CompleteUI::CurrentUnlockTurret(), 3);
    // No frame runs between the decline and the unload, so the decline must take effect at once:
    // the count stays 3 and the percentage 0. Without it the unload puts back 2 and 90.
    if (declined) Complete()->NoThanks();
    engine.UnloadScene();  // the window closed
    EXPECT_EQ(CompleteUI::CurrentUnlockTurret(), declined ? 3 : 2);
    EXPECT_EQ(CompleteUI::PercentUnlockTurret(), declined ? 0 : 90);
  }
}

// At a count of 7 no turret is left to work toward, so the icon and both video offers are gone,
// and the next button shows after two frames without waiting for a bar to fill.
TEST_F(ScreensTest, EveryTurretUnlockedLeavesOnlyTheNextButton) {
  Keys::CurrentUnlockTurret.Set(7);
  BuildMenu();
  ui->ShowCompleteUI(false);
  Frames(2);
  CompleteUI* complete = Complete();
  EXPECT_TRUE(complete->nextButton->activeSelf());
  EXPECT_FALSE(complete->rv_ButtonFill->activeSelf());
  EXPECT_FALSE(complete->rv_ButtonClaim->activeSelf());
  EXPECT_FALSE(complete->iconImg->gameObject()->activeSelf());
}

TEST_F(ScreensTest, AFillVideoAtFortyRunsToFiftyAndLeavesAMomentLater) {
  Keys::PercentUnlockTurret.Set(40);
  BuildMenu();
  FakeAdMediation ads;
  ads.available = true;
  ui->ShowCompleteUI(false);
  RunFor(1.1f);
  CompleteUI* complete = Complete();
  ASSERT_TRUE(complete->rv_ButtonFill->activeSelf());
  // The win itself has already moved 40 to 50 and stored it; the video adds its ten points on top
  // of that.
  EXPECT_EQ(CompleteUI::PercentUnlockTurret(), 50);
  auto* offer = complete->rv_ButtonFill->GetComponent<RV_ButtonFillTurret>();
  offer->rv_button->GetComponent<Button>()->Click();
  ASSERT_EQ(ads.shown, std::vector<std::string>{"Skin_Progression"});
  // The button goes away as soon as the video starts, before its result is known, so one offer
  // cannot start two videos.
  EXPECT_FALSE(offer->rv_button->activeSelf());
  ads.Finish(true);
  RunFor(1.1f);
  EXPECT_EQ(complete->percentText->text, "60%");
  EXPECT_EQ(CompleteUI::PercentUnlockTurret(), 60);
  // The panel stays long enough for the new percentage to be read: still open 1.1 s after the
  // video and closed by 1.9 s.
  EXPECT_TRUE(ui->CompleteUI->activeSelf());
  RunFor(0.8f);
  EXPECT_FALSE(ui->CompleteUI->activeSelf());

  struct Case {
    float fill;
    const char* text;
  } cases[] = {{0.3f, "30%"}, {0.355f, "35.5%"}, {0.999f, "99.9%"}, {0.9999f, "100%"}, {0.0f, "0%"}};
  // Text has at most one decimal and drops it when it is zero. 0.355 gives 35.5%, while 0.9999 is
  // 99.99, which rounds up to 100 and must not read 100.0%.
  for (const Case& c : cases) EXPECT_EQ(CompleteUI::PercentText(c.fill), c.text) << c.fill;
}

TEST_F(ScreensTest, WithNoVideoTheOfferKeepsItsLockAndTheDeclineComesAfterASecond) {
  BuildMenu();
  FakeAdMediation ads;
  ui->Show_FailUI(false);
  auto* offer = ui->FailUI->GetComponentInChildren<RV_ButtonSkipLevel>();
  ASSERT_NE(offer, nullptr);
  Frames(1);
  EXPECT_TRUE(offer->rv_lockButton->activeSelf());
  EXPECT_FALSE(offer->noThanks_button->activeSelf());
  offer->rv_button->GetComponent<Button>()->Click();
  EXPECT_TRUE(offer->rv_button->activeSelf());
  EXPECT_TRUE(ads.shown.empty());
  // The counts straddle one second: 1 + 54 = 55 frames is about 0.92 s, too early for the decline,
  // and 9 more make 64, about 1.07 s, by which time it must show.
  RunFor(0.9f);
  EXPECT_FALSE(offer->noThanks_button->activeSelf());
  RunFor(0.15f);
  EXPECT_TRUE(offer->noThanks_button->activeSelf());
}

// The lock covers a video button while no video is ready; anything drawn after it inside the
// button (the level-won offer's play mark did) shows through and runs into "NO VIDEO RIGHT NOW".
TEST_F(ScreensTest, EveryVideoButtonsLockIsDrawnOverAllOfTheButton) {
  BuildMenu();
  int checked = 0;
  for (const auto& object : engine.scene().objects()) {
    auto* rv = object->GetComponent<RV_ButtonBase>();
    // Objects without a video button, or with one that has no lock, have nothing to compare and
    // are passed over.
    if (!rv || !rv->rv_button || !rv->rv_lockButton) continue;
    Transform* lock = rv->rv_lockButton->transform();
    ASSERT_EQ(lock->parent(), rv->rv_button->transform()) << object->name;
    // Siblings are drawn in order, so the last child lies on top. The index means that only if the
    // lock is a child of the button itself, hence the parent check first.
    EXPECT_EQ(lock->GetSiblingIndex(), lock->parent()->childCount() - 1) << object->name;
    ++checked;
  }
  // Guards against a loop that finds nothing and so passes without checking a single button.
  EXPECT_GE(checked, 5);
}

// The second claim comes half a second after the first, while the coins still fly and before the
// panel has closed. It must add no second payment, so exactly one change of 200 is traced. The
// button component is enabled again by the end, ready for the next bonus level.
TEST_F(ScreensTest, TheLevelBonusClaimPaysOnceAndLeadsOn) {
  BuildMenu();
  ui->ShowCompleteUI(true);
  Trace::TakeCaptured();
  ui->OnClick_ClaimLevelBonus();
  RunFor(0.5f);
  ui->OnClick_ClaimLevelBonus();
  EXPECT_FALSE(ui->ButtonClaimLevelBonus->GetComponent<Button>()->IsInteractable());
  EXPECT_TRUE(ui->GemClaimLevelBonus->activeSelf());
  RunFor(1.8f);
  auto coins = TraceReader::Events(Trace::TakeCaptured(), "coins");
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0]["delta"], 200);
  EXPECT_EQ(coins[0]["reason"], "level_bonus");
  EXPECT_EQ(DataManager::Coin(), 200);
  EXPECT_FALSE(ui->CompleteLevelBonusUI->activeSelf());
  EXPECT_TRUE(ui->ButtonClaimLevelBonus->GetComponent<Button>()->enabled);
}

// The bonus level is spent when it ends, so its card is the only place its reward is paid: a
// close there pays the plain reward unless the claim or a video already paid, and a close while
// a video's coins fly still pays them.
TEST_F(ScreensTest, AGameClosedAtTheBonusCardKeepsItsRewardOnce) {
  // The ways a player can leave the card. The waits matter: 0.5 s closes the game with the coins
  // still in flight, while 2.5 s lets them land first.
  enum class Then { Close, ClaimThenClose, ClaimingClose, VideoFlyingClose, VideoPaidClose };
  struct Case {
    const char* what;
    Then then;
    int levelBonus, video;
  } cases[] = {
      {"closed at the card", Then::Close, 200, 0},
      {"claimed, then closed on the next screen", Then::ClaimThenClose, 200, 0},
      {"closed while the claim's coins fly", Then::ClaimingClose, 200, 0},
      {"closed while the video's coins fly", Then::VideoFlyingClose, 0, 1000},
      {"closed after the video paid", Then::VideoPaidClose, 0, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from an empty store, so the final balance can be compared with this case's
    // payments alone.
    PlayerPrefs::store().OpenInMemory();
    BuildMenu();
    FakeAdMediation ads;
    ads.available = true;
    ui->ShowCompleteUI(true);
    Frames(2);
    auto* video = ui->CompleteLevelBonusUI->GetComponentInChildren<RV_ButtonClaimXGemBonusLevel>();
    ASSERT_NE(video, nullptr);
    // Holds the moving multiplier still, so the result does not depend on the frame of the click.
    // The plain 200 times 5 is the 1000 expected in the video cases.
    video->rvBonusX->animCurve = AnimationCurve::Constant(0.0f, 1.0f, 0.5f);  // the x5 zone
    Frames(2);
    Trace::TakeCaptured();
    switch (c.then) {
      case Then::Close: break;
      case Then::ClaimThenClose: ui->OnClick_ClaimLevelBonus(); RunFor(2.5f); break;
      case Then::ClaimingClose: ui->OnClick_ClaimLevelBonus(); RunFor(0.5f); break;
      case Then::VideoFlyingClose: video->rv_button->GetComponent<Button>()->Click(); Frames(2); ads.Finish(true); RunFor(0.5f); break;
      case Then::VideoPaidClose: video->rv_button->GetComponent<Button>()->Click(); Frames(2); ads.Finish(true); RunFor(2.5f); break;
    }
    engine.UnloadScene();  // the window closed
    // Payments are summed by reason, so both a missing payment and a double one show. The balance
    // check after it also catches coins that arrive under some other reason.
    int levelBonus = 0, multiplied = 0;
    for (const auto& e : TraceReader::Events(Trace::TakeCaptured(), "coins")) {
      if (e["reason"] == "level_bonus") levelBonus += e["delta"].get<int>();
      if (e["reason"] == "video_multiplier") multiplied += e["delta"].get<int>();
    }
    EXPECT_EQ(levelBonus, c.levelBonus);
    EXPECT_EQ(multiplied, c.video);
    EXPECT_EQ(DataManager::Coin(), c.levelBonus + c.video);
  }
}

// The climb is partly random, so its end is checked as a range: from #17904 to between #17802 and
// #17807 is 97 to 102 places.
TEST_F(ScreensTest, TheFirstRankingEverClimbsAboutAHundredPlaces) {
  BuildMenu();
  ResultUI* result = ui->resultUI;
  result->ShowResult();
  EXPECT_EQ(result->listPlayerResult.size(), 120u);
  EXPECT_EQ(result->myResult->nameText->text, "You");
  EXPECT_EQ(result->myResult->sttText->text, "#17904");
  EXPECT_EQ(result->listPlayerResult[0]->sttText->text, "#17794");
  // Names come from our names file, all different.
  std::set<std::string> names(result->listNameRandom.begin(), result->listNameRandom.end());
  EXPECT_EQ(names.size(), 120u);
  RunFor(2.6f);
  const std::string rank = result->myResult->sttText->text;
  // Drops the leading # before reading the number.
  const int shown = std::stoi(rank.substr(1));
  EXPECT_GE(shown, 17802);
  EXPECT_LE(shown, 17807);
  // The stored index names the top row of the list, not the player. It lies 110 below the player's
  // rank, as #17794 does below #17904 at the start, so 17802 to 17807 becomes 17692 to 17697.
  EXPECT_GE(ResultUI::RankPlayerIndex(), 17692);
  EXPECT_LE(ResultUI::RankPlayerIndex(), 17697);
  EXPECT_EQ(Keys::FirstTimeResult.Get(), 1);
  result->OnClick_NextLevel();
  EXPECT_FALSE(result->gameObject()->activeSelf());
}

TEST(ResultUITest, RandomIntArrayDrawsDistinctValuesAndEndsWhenTheyRunOut) {
  // A fixed seed makes the draws the same on every run.
  Random::InitState(7);
  auto values = ResultUI::RandomIntArray(120, 259);
  ASSERT_EQ(values.size(), 120u);
  EXPECT_EQ(std::set<int>(values.begin(), values.end()).size(), 120u);
  for (int v : values) EXPECT_TRUE(v >= 0 && v < 259);
  // Asking for as many values as exist is the tightest case that can still be all different: the
  // result must hold every number from 0 to 4 once.
  auto all = ResultUI::RandomIntArray(5, 5);
  EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), 5u);
  // More values than there are: the first max are distinct, the rest repeat, and it ends.
  auto short_ = ResultUI::RandomIntArray(8, 3);
  ASSERT_EQ(short_.size(), 8u);
  EXPECT_EQ(std::set<int>(short_.begin(), short_.begin() + 3).size(), 3u);
}

// The switches are tested from whatever state they start in, by comparing with the value read
// before the press.
TEST_F(ScreensTest, SettingsSwitchSoundAndVibrationAndOpenOurPrivacyPage) {
  BuildMenu();
  ui->OnClick_OpenSettingsUI();
  SettingsUI* settings = ui->settingsUI;
  // The publisher takes the vibration button away once it is ready; the switch itself still works.
  EXPECT_FALSE(settings->vibrationButton->gameObject()->activeSelf());
  const bool before = VibrationManager::Instance->canVibration;
  // Called directly because the button that would call it is hidden.
  settings->OnClick_Vibration();
  Frames(1);
  EXPECT_NE(VibrationManager::Instance->canVibration, before);
  EXPECT_EQ(settings->vibrationCaption->text, std::string("Vibration") + (before ? ": Off" : ": On"));
  // The sound switch mutes the game's sounds, shows its state and keeps it.
  const bool soundBefore = AudioManager::Instance->isAudio;
  settings->soundButton->Click();
  Frames(1);
  EXPECT_NE(AudioManager::Instance->isAudio, soundBefore);
  // The stored key is checked as well as the live flag, since it is what the next start of the
  // game has to go by.
  EXPECT_EQ(Keys::audio.Get(), soundBefore ? 0 : 1);
  EXPECT_EQ(settings->soundCaption->text, std::string("Sound") + (soundBefore ? ": Off" : ": On"));
  EXPECT_EQ(AudioManager::Instance->audioBtn->sprite,
            soundBefore ? AudioManager::Instance->notaudioSpr : AudioManager::Instance->audioSpr);
  Trace::TakeCaptured();
  settings->OnClick_PrivacySettings();
  auto shown = TraceReader::Events(Trace::TakeCaptured(), "screen");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["name"], "PrivacyPage");
  // Esc closes the panel on top: the privacy page first, then the settings.
  GameObject* privacy = scene().Find("PrivacyPage");
  ASSERT_TRUE(privacy->activeSelf());
  Frames(1);
  // One press closes one panel. After the first, the settings must still be open under the page
  // that went away.
  Input::KeyDown(KeyCode::Escape);
  Frames(1);
  Input::KeyUp(KeyCode::Escape);
  EXPECT_FALSE(privacy->activeSelf());
  EXPECT_TRUE(settings->gameObject()->activeSelf());
  Input::KeyDown(KeyCode::Escape);
  Frames(1);
  Input::KeyUp(KeyCode::Escape);
  EXPECT_FALSE(settings->gameObject()->activeSelf());
}

// The store is opened on the broken file before the scene is built, because the menu decides on
// the notice when it is shown. The folder name carries the process id, so test programs running
// side by side do not share a file.
TEST_F(ScreensTest, ABrokenSaveFileIsToldOnTheMainMenu) {
  const auto dir = std::filesystem::temp_directory_path() / ("cubefront-screens-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "progress.sqlite3").string();
  // The stream is a temporary, so it is closed and its text written out by the end of this
  // statement, before the store opens the same path.
  std::ofstream(path) << "this is not a database";
  PlayerPrefs::store().Open(path);
  BuildMenu();
  EXPECT_TRUE(ui->saveNotice->activeSelf());
  EXPECT_NE(ui->saveNoticeText->text.find(PlayerPrefs::store().movedAsidePath()), std::string::npos);
  // The privacy page names the file to delete to start over.
  const Text* privacy = scene().Find("PrivacyText")->GetComponent<Text>();
  EXPECT_NE(privacy->text.find(path + "."), std::string::npos) << privacy->text;
  // A tap puts it away, and it comes back with the menu until play starts.
  ui->saveNotice->GetComponent<Button>()->Click();
  EXPECT_FALSE(ui->saveNotice->activeSelf());
  ui->Show_MainMenuUI();
  EXPECT_TRUE(ui->saveNotice->activeSelf());
  // The notice goes once play starts.
  ASSERT_TRUE(RunUntil([] { return !GameManager::Instance->isLoadingMap; }));
  GameManager::Instance->OnClick_StartGame();
  EXPECT_FALSE(ui->saveNotice->activeSelf());
  // Nor does it come back with the next level's menu.
  ui->Show_MainMenuUI();
  EXPECT_FALSE(ui->saveNotice->activeSelf());
  // Moves the shared store off the file before its folder is deleted, so that later tests do not
  // write to a path that is gone.
  PlayerPrefs::store().OpenInMemory();
  std::filesystem::remove_all(dir);
}

// A store that is not saving, from the start or since a write failed, is told on every main
// menu; the game plays on.
TEST_F(ScreensTest, AStoreThatIsNotSavingIsToldOnEveryMainMenu) {
  const auto dir = std::filesystem::temp_directory_path() / ("cubefront-screens-" + std::to_string(::getpid()));
  const std::string path = (dir / "progress.sqlite3").string();
  const std::string notSaving = "Your progress is not being saved this session.";
  SettingsStore& store = PlayerPrefs::store();
  // A write that meets a lock waits this long before it gives up. The short wait keeps the second
  // pass quick; the longer one is put back at the end because the store is shared with other
  // tests.
  store.busyTimeoutMs = 50;
  for (const bool failsAtOpen : {true, false}) {
    SCOPED_TRACE(failsAtOpen ? "the file cannot be opened" : "a write fails later");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (failsAtOpen) std::filesystem::create_directory(path);  // no database can be opened from a folder
    EXPECT_EQ(store.Open(path), !failsAtOpen);
    BuildMenu();
    EXPECT_EQ(ui->saveNotice->activeSelf(), failsAtOpen);
    if (!failsAtOpen) {
      // Another program takes the file's write lock over one of the game's writes.
      sqlite3* holder = nullptr;
      // A second connection holds an exclusive transaction, so the coin write below finds the file
      // locked and fails after 50 ms. Closing the connection ends its transaction and frees the
      // lock, yet the notice is still expected on the next menu: one failed write marks the whole
      // session.
      ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
      Keys::Coin.Set(5);
      sqlite3_close(holder);
      EXPECT_FALSE(ui->saveNotice->activeSelf()) << "told on the next menu, not over the current screen";
    }
    ASSERT_TRUE(RunUntil([this] { return MenuReady(); }));
    ui->Show_MainMenuUI();
    EXPECT_TRUE(ui->saveNotice->activeSelf());
    // Only the start of the text is compared; what follows it may differ with the cause.
    EXPECT_EQ(ui->saveNoticeText->text.rfind(notSaving, 0), 0u) << ui->saveNoticeText->text;
    Trace::TakeCaptured();
    GameManager::Instance->OnClick_StartGame();
    EXPECT_FALSE(ui->saveNotice->activeSelf());
    EXPECT_EQ(TraceReader::Events(Trace::TakeCaptured(), "level_start").size(), 1u) << "play goes on";
    EXPECT_TRUE(ui->InGameUI->activeSelf());
    // Unlike the notice about a broken file, which starting play puts away for good, this one must
    // return with each menu, as progress is still being lost.
    ui->Show_MainMenuUI();
    EXPECT_TRUE(ui->saveNotice->activeSelf());
    engine.UnloadScene();
  }
  store.busyTimeoutMs = 5000;
  store.OpenInMemory();
  std::filesystem::remove_all(dir);
}
