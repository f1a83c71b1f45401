#include <gtest/gtest.h>

#include "battle/canon_dice_game.hpp"
#include "meta/data_manager.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/store/player_prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "game/game_manager.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "platform/assets/texture2d.hpp"
#include "services/rv_block_cash.hpp"
#include "services/rv_bonus_x.hpp"
#include "services/rv_button_claim_x_gem.hpp"
#include "services/rv_button_claim_x_gem_bonus_level.hpp"
#include "services/rv_button_skip_level.hpp"
#include "services/rv_turret_cash.hpp"
#include "support/fake_ad_mediation.hpp"
#include "support/game_fixture.hpp"
#include "support/trace_reader.hpp"

using P = RewardVideoAdManager::PlacementNameType;

TEST(RewardVideoZones, EveryZoneHoldsItsEdgesAndPaysItsMultiplier) {
  struct Case {
    float x;
    int zone;
  } cases[] = {{-435, 0},  {-310.01f, 0}, {-310, 1}, {-195.01f, 1}, {-195, 2}, {-80.01f, 2}, {-80, 3}, {79.99f, 3},
               {80, 4},    {194.99f, 4},  {195, 5},  {309.99f, 5},  {310, 6},  {435, 6}};
  for (const Case& c : cases) EXPECT_EQ(RV_BonusX::ZoneOf(c.x), c.zone) << c.x;
  const int multipliers[] = {2, 3, 4, 5, 4, 3, 2};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(RV_BonusX::Multiplier(i), multipliers[i]) << i;
  EXPECT_EQ(RV_BonusX::Multiplier(-1), 5);
  EXPECT_EQ(RV_BonusX::Multiplier(7), 5);

}

TEST(RewardVideoPlacements, NamesAreSentExactlyAsSpelled) {
  EXPECT_EQ(RewardVideoAdManager::PlacementName(P::End_Level_Winning), "End_Level_Winning");
  // The odd spellings are part of the names that are sent; correcting one in the code would change
  // the placement asked for.
  EXPECT_EQ(RewardVideoAdManager::PlacementName(P::Upgrade_Ernings), "Upgrade_Ernings");
  EXPECT_EQ(RewardVideoAdManager::PlacementName(P::Mulitply_Stack), "Mulitply_Stack");
  EXPECT_EQ(RewardVideoAdManager::PlacementName(P::Bonus_Level_Winning), "Bonus_Level_Winning");
  // A value with no name gives an empty string.
  EXPECT_EQ(RewardVideoAdManager::PlacementName(static_cast<P>(16)), "");
}

// The whole game at its main menu, with adverts under the test's control.
class RewardVideoTest : public GameSceneTest {
 protected:
  void BuildMenu() {
    Build();
    ASSERT_TRUE(RunUntil([] {
      // The instance is tested first because the condition may run before the game manager exists.
      return GameManager::Instance && GameManager::Instance->isShopping && UIManager::Instance->MainMenuUI->activeSelf();
    }));
    // Created only once the menu is up, so the start-up does not run against the test's adverts.
    ads = std::make_unique<FakeAdMediation>();
    ads->available = true;
    rv = RewardVideoAdManager::Instance;
    // Throws away what was traced during start-up.
    Trace::TakeCaptured();
  }
  // Converts seconds to frames at 60 a second; the added half rounds to the nearest frame, so 1.55
  // s is 93 frames.
  void RunFor(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // A cash button on a shown object of its own.
  template <typename T>
  T* CashButton() {
    GameObject* go = scene().CreateGameObject("Cash");
    go->AddComponent<RectTransform>();
    return go->AddComponent<T>();
  }
  std::unique_ptr<FakeAdMediation> ads;
  RewardVideoAdManager* rv = nullptr;
};

TEST_F(RewardVideoTest, TheNeedleFreezesOnPressAndTheMultipliedRewardLandsAfterTheCoinsFly) {
  BuildMenu();
  UIManager* ui = UIManager::Instance;
  ui->ShowCompleteUI(true);
  auto* button = ui->CompleteLevelBonusUI->GetComponentInChildren<RV_ButtonClaimXGemBonusLevel>();
  ASSERT_NE(button, nullptr);
  RV_BonusX* bonus = button->rvBonusX;
  // Level earnings of 420 with the needle held in the middle zone.
  ui->halfCoin = 420;
  bonus->animCurve = AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
  Frames(2);
  EXPECT_EQ(bonus->currentX, 3);
  EXPECT_EQ(bonus->coinClaimText->text, "+2100");
  // Pressed: the needle stops where it is, whatever the curve does next.
  bonus->animCurve = AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
  button->rv_button->GetComponent<Button>()->Click();
  Frames(3);
  EXPECT_EQ(bonus->currentX, 3);
  EXPECT_EQ(bonus->arrow->anchoredPosition().x, 0.0f);
  ASSERT_EQ(ads->shown, std::vector<std::string>{"Bonus_Level_Winning"});
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_TRUE(AdManager::Instance->isShowAd);

  const int before = DataManager::Coin();
  ads->Finish(true);
  EXPECT_EQ(Time::timeScale, 1.0f);
  RunFor(0.5f);
  // While the coins fly the needle stays where it stopped, and the video's button is gone: it has
  // done its work, and a second press would only play another video.
  EXPECT_EQ(bonus->arrow->anchoredPosition().x, 0.0f);
  EXPECT_FALSE(button->rv_button->activeSelf());
  RunFor(1.05f);
  EXPECT_EQ(DataManager::Coin(), before);
  RunFor(0.1f);
  EXPECT_EQ(DataManager::Coin(), before + 2100);
  // Then the screen leads on to the next level, and a repeated payout event pays nothing more.
  ASSERT_TRUE(RunUntil([&] { return !ui->CompleteLevelBonusUI->activeSelf(); }, 60));
  ads->Reward("Bonus_Level_Winning");
  RunFor(2.0f);
  EXPECT_EQ(DataManager::Coin(), before + 2100);
}

TEST_F(RewardVideoTest, TheLevelWonMultiplierPaysThenOpensTheGiftPanelOverThePixelArtScreen) {
  BuildMenu();
  // The pixel-art screen with its earnings label and the button on it, and the gift panel.
  GameObject* pixelUI = scene().CreateGameObject("PixelUI");
  GameObject* giftUI = scene().CreateGameObject("GiftUI");
  giftUI->SetActive(false);
  const int earned = 150;
  GameObject* bar = scene().CreateGameObject("Bar", pixelUI->transform());
  auto* bonus = bar->AddComponent<RV_BonusX>();
  bonus->arrow = scene().CreateGameObject("Needle", bar->transform())->AddComponent<RectTransform>();
  bonus->earnings = &earned;
  // Held at the left end: x2.
  bonus->animCurve = AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
  auto* button = scene().CreateGameObject("ClaimX", pixelUI->transform())->AddComponent<RV_ButtonClaimXGem>();
  button->rvBonusX = bonus;
  button->giftUI = giftUI;
  button->pixelUI = pixelUI;
  Frames(1);
  EXPECT_EQ(bonus->coinClaim, 300);
  const int before = DataManager::Coin();
  button->OnClick_Claim_XGem_YouWinLevel();
  ASSERT_EQ(ads->shown, std::vector<std::string>{"End_Level_Winning"});
  ads->Finish(true);
  RunFor(2.1f);
  EXPECT_EQ(DataManager::Coin(), before + 300);
  EXPECT_TRUE(giftUI->activeSelf());
  EXPECT_FALSE(pixelUI->activeSelf());
}

TEST_F(RewardVideoTest, ThePixelArtScreenPaysTheRewardItKeepsWhateverItsLabelReads) {
  BuildMenu();
  PixelArt* art = GameManager::Instance->canonDiceGame->pixelArt;
  art->pixelArtArray = {std::make_shared<Texture2D>(4, 4, Color(0.9f, 0.2f, 0.3f, 1.0f))};
  art->Show_PixelUI();
  const int reward = UIManager::Instance->halfCoin;
  ASSERT_GT(reward, 0);
  EXPECT_EQ(art->coinEarnText->text, std::to_string(reward));
  // The label only shows the reward: a shorter display ("1.2K") must not change what is paid.
  art->coinEarnText->text = "1.2K";
  auto* offer = art->rv_BonusX->GetComponentInChildren<RV_ButtonClaimXGem>(true);
  ASSERT_NE(offer, nullptr);
  RV_BonusX* bonus = offer->rvBonusX;
  bonus->animCurve = AnimationCurve::Constant(0.0f, 1.0f, 0.5f);  // the middle zone: x5
  ASSERT_TRUE(RunUntil([&] { return art->rv_BonusX->activeInHierarchy(); }, 300));
  Frames(2);
  EXPECT_EQ(bonus->coinClaim, 5 * reward);
  EXPECT_EQ(bonus->coinClaimText->text, "+" + std::to_string(5 * reward));

  offer->OnClick_Claim_XGem_YouWinLevel();
  ads->Finish(true);
  RunFor(2.1f);
  art->StartPixelArtGamePlay();  // the gift panel's last step, if it has not come yet
  std::vector<std::pair<std::string, int>> paid;
  for (const auto& e : TraceReader::Events(Trace::TakeCaptured(), "coins"))
    paid.emplace_back(e["reason"].get<std::string>(), e["delta"].get<int>());
  EXPECT_EQ(paid, (std::vector<std::pair<std::string, int>>{{"video_multiplier", 5 * reward}, {"level", reward}}));
}

TEST_F(RewardVideoTest, WithNoVideoTheMultiplierStillFreezesAndNothingElseHappens) {
  BuildMenu();
  ads->available = false;
  UIManager* ui = UIManager::Instance;
  ui->ShowCompleteUI(true);
  auto* button = ui->CompleteLevelBonusUI->GetComponentInChildren<RV_ButtonClaimXGemBonusLevel>();
  // Gives the needle time to move, so that the frozen position is not merely its starting point.
  RunFor(1.2f);
  const float x = button->rvBonusX->arrow->anchoredPosition().x;
  button->rv_button->GetComponent<Button>()->Click();
  RunFor(0.5f);
  EXPECT_EQ(button->rvBonusX->arrow->anchoredPosition().x, x);
  EXPECT_TRUE(ads->shown.empty());
  EXPECT_TRUE(button->noThanks_button->activeSelf());
  EXPECT_TRUE(button->rv_lockButton->activeSelf());
  // The button is registered as the asker even though no video could be shown.
  EXPECT_EQ(rv->rvButton, button);
}

TEST_F(RewardVideoTest, CashPayoutsLandOnceAndInFull) {
  BuildMenu();
  struct Case {
    bool block;
    // Coins paid the moment the video ends, ahead of the 300 that fly in: the block button gives 1
    // at once and 301 in total, the turret button 300.
    int atOnce;
  } cases[] = {{false, 0}, {true, 1}};
  for (const Case& c : cases) {
    RV_ButtonBase* button = c.block ? static_cast<RV_ButtonBase*>(CashButton<RV_BlockCash>())
                                    : static_cast<RV_ButtonBase*>(CashButton<RV_TurretCash>());
    if (c.block) static_cast<RV_BlockCash*>(button)->OnClick_BlockCash();
    else static_cast<RV_TurretCash*>(button)->OnClick_TurretCash();
    // Read after the press, so the difference comes from the payout alone.
    const int before = DataManager::Coin();
    ads->Finish(true);
    EXPECT_EQ(DataManager::Coin(), before + c.atOnce) << c.block;
    RunFor(1.55f);
    EXPECT_EQ(DataManager::Coin(), before + c.atOnce) << c.block;
    RunFor(0.1f);
    EXPECT_EQ(DataManager::Coin(), before + c.atOnce + 300) << c.block;
    // A second reward event for the same placement must not start another payment.
    ads->Reward(c.block ? "Block_Cash" : "Turret_Cash");
    RunFor(2.0f);
    EXPECT_EQ(DataManager::Coin(), before + c.atOnce + 300) << c.block;
  }
  // A page closed while the coins are still flying keeps the reward.
  auto* turret = CashButton<RV_TurretCash>();
  turret->OnClick_TurretCash();
  const int before = DataManager::Coin();
  ads->Finish(true);
  // Stops well before the coins would land, so the payment is still outstanding when the button is
  // hidden.
  RunFor(0.5f);
  turret->gameObject()->SetActive(false);
  // Hiding the button pays immediately, without another frame. The later check makes sure the
  // interrupted flight does not pay a second time.
  EXPECT_EQ(DataManager::Coin(), before + 300);
  RunFor(2.0f);
  EXPECT_EQ(DataManager::Coin(), before + 300);
}

TEST_F(RewardVideoTest, ALatePayoutGoesToTheLastAskerAndAMismatchIsIgnored) {
  BuildMenu();
  bool ok = false;
  // The dice row asks without a button of its own, so nullptr is passed as the asker.
  rv->ShowRewardedVideoAds(nullptr, ok, P::Upgrade_Dice);
  ASSERT_TRUE(ok);
  // The dice-row video is still open, so the cash button's request finds nothing ready.
  auto* cash = CashButton<RV_TurretCash>();
  cash->OnClick_TurretCash();
  EXPECT_EQ(rv->rvButton, cash);
  // The refused request replaced the asker but not the placement. The two no longer match, so when
  // the video ends neither the dice row nor the cash button is paid.
  EXPECT_EQ(rv->placementNameType, P::Upgrade_Dice);
  const int coins = DataManager::Coin();
  ads->Finish(true);
  // Waits past the usual coin flight, so a wrong delayed payment would be seen too.
  RunFor(2.0f);
  EXPECT_EQ(DataManager::LevelPowerUp(), 0);
  EXPECT_EQ(DataManager::Coin(), coins);

  // Without the second request the same video pays the dice row, once.
  rv->ShowRewardedVideoAds(nullptr, ok, P::Upgrade_Dice);
  ASSERT_TRUE(ok);
  ads->Finish(true);
  // The repeated event must leave the dice level at 1, not raise it to 2.
  ads->Reward("Upgrade_Dice");
  EXPECT_EQ(DataManager::LevelPowerUp(), 1);
  // Placements nobody asks for pay nothing, with or without a button.
  for (P p : {P::Revive_RV, P::Skin_Store, P::Store_Gems}) {
    rv->ShowRewardedVideoAds(nullptr, ok, p);
    ads->Finish(true);
  }
  EXPECT_EQ(DataManager::LevelPowerUp(), 1);
  EXPECT_EQ(DataManager::Coin(), coins);
}

TEST_F(RewardVideoTest, AVideoClosedEarlyOrFailingNeverPaysAndTheFailScreenCanStillBeLeft) {
  BuildMenu();
  UIManager* ui = UIManager::Instance;
  const int level = PlayerPrefs::GetInt("levelGame");
  ui->Show_FailUI(false);
  auto* skip = ui->FailUI->GetComponentInChildren<RV_ButtonSkipLevel>();
  // The first pass closes a video before its end, the second has the show itself fail; both must
  // lead back to the same screen.
  for (bool closedEarly : {true, false}) {
    RunFor(1.1f);
    ads->failShows = !closedEarly;
    skip->rv_button->GetComponent<Button>()->Click();
    // While the video is pending both the offer and the decline button are hidden, so the player
    // depends on the manager to bring them back.
    ASSERT_FALSE(skip->rv_button->activeSelf()) << closedEarly;
    ASSERT_FALSE(skip->noThanks_button->activeSelf()) << closedEarly;
    if (closedEarly) ads->Finish(false);
    else ads->FailShow();
    EXPECT_EQ(Time::timeScale, 1.0f);
    // The offer comes back, decline a second later, so the player is never left without a way on.
    Frames(1);
    EXPECT_TRUE(skip->rv_button->activeSelf()) << closedEarly;
    RunFor(1.05f);
    EXPECT_TRUE(skip->noThanks_button->activeSelf()) << closedEarly;
    EXPECT_EQ(PlayerPrefs::GetInt("levelGame"), level);
  }
  // Watched to the end, the level is counted completed and skipped.
  ads->failShows = false;
  skip->rv_button->GetComponent<Button>()->Click();
  ads->Finish(true);
  // Unlike the coin rewards, the skip takes effect as soon as the video ends, with no waiting.
  EXPECT_EQ(PlayerPrefs::GetInt("levelGame"), level + 1);
  EXPECT_FALSE(ui->FailUI->activeSelf());
}
