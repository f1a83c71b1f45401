/*
 * Builds the panels that close a level: level complete, bonus complete, both failure panels, the
 * gift panel and the offer to multiply a won level's coins. Each builder lays out its labels and
 * buttons, then stores the objects that change later in UIManager or in the panel's own component,
 * which drive them from there. Buttons that lead on are also added to the shared Interface, where
 * the menu pilot finds them. Coin flights are returned, or added to a list, so the caller can wire
 * them further. The two multiplier offers share the same needle bar and read the earnings through
 * a pointer, so the int behind it must outlive them.
 */
#include "scene/screen_sections.hpp"

#include <string>
#include <vector>

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "meta/complete_ui.hpp"
#include "meta/fail_note.hpp"
#include "meta/gift_ui.hpp"
#include "meta/ui_manager.hpp"
#include "platform/ui/image.hpp"
#include "scene/screen_art.hpp"
#include "scene/screen_parts.hpp"
#include "services/rv_bonus_x.hpp"
#include "services/rv_button_claim_gift.hpp"
#include "services/rv_button_claim_turret.hpp"
#include "services/rv_button_claim_x_gem.hpp"
#include "services/rv_button_claim_x_gem_bonus_level.hpp"
#include "services/rv_button_fill_gift.hpp"
#include "services/rv_button_fill_turret.hpp"
#include "services/rv_button_skip_level.hpp"

namespace ScreenPrefabs {
using namespace UIBuilder;

namespace {
// The multiplier bar: seven zones across the needle's travel, the middle one worth the most.
RV_BonusX* MultiplierBar(Scene& scene, Transform* parent, float y) {
  // Eight edges bound seven zones with widths 125, 115, 115, 160, 115, 115 and 125. They add up to
  // 870, the width of the bar, and mirror each other around 0. Changing kZones means changing this
  // table and the colours together.
  static constexpr float kEdges[RV_BonusX::kZones + 1] = {-435, -310, -195, -80, 80, 195, 310, 435};
  static const Color kZoneColours[RV_BonusX::kZones] = {
      Color::FromBytes(120, 170, 250), Color::FromBytes(90, 200, 150), Color::FromBytes(250, 190, 60),
      Color::FromBytes(245, 110, 70),  Color::FromBytes(250, 190, 60), Color::FromBytes(90, 200, 150),
      Color::FromBytes(120, 170, 250)};
  GameObject* bar = scene.CreateGameObject("MultiplierBar", parent);
  bar->AddComponent<RectTransform>()->AnchorAt(kCentre, Vector2(0, y), Vector2(870, 100));
  auto* bonus = bar->AddComponent<RV_BonusX>();
  for (int i = 0; i < RV_BonusX::kZones; ++i) {
    const float lo = kEdges[i], hi = kEdges[i + 1];
    // Each zone is centred between its edges and drawn 4 narrower, which leaves a thin gap to its
    // neighbour. Zone 0 runs from -435 to -310, so its centre is -372.5 and its width 121.
    Image* zone = Box(scene, bar->transform(), "Zone" + std::to_string(i), kCentre, Vector2((lo + hi) * 0.5f, 0),
                      Vector2(hi - lo - 4, 90), kZoneColours[i], 14);
    // The pieces of the bar are only for show, so they are kept from catching the pointer.
    zone->raycastTarget = false;
    Text* label = Label(scene, zone->transform(), "ZoneText" + std::to_string(i),
                        "x" + std::to_string(RV_BonusX::Multiplier(i)), kCentre, Vector2(0.0f), Vector2(hi - lo, 90), 46,
                        Palette::Paper);
    label->raycastTarget = false;
    // Stored by zone index, so label i always belongs to the zone whose multiplier it shows.
    bonus->xtextArray[static_cast<size_t>(i)] = label;
  }
  // Dark ink reads on every zone's colour; the zone the needle is in is written solid and the
  // others faint (white went pale on the yellow and the light blue).
  bonus->colorEnabled = kCardInk;
  // The same ink at 40 percent opacity, so faint labels keep their hue over each zone.
  bonus->colorDisabled = Color(kCardInk.r, kCardInk.g, kCardInk.b, 0.4f);
  // The needle stands above the bar and reaches down to its edge, so it never covers a label.
  Image* needle = Box(scene, bar->transform(), "Needle", kCentre, Vector2(0, 68), Vector2(16, 54), kCardInk, 8);
  needle->raycastTarget = false;
  Image* tip = Box(scene, needle->transform(), "NeedleTip", kTop, Vector2(0, 10), Vector2(40, 40), kCardInk, 20);
  tip->raycastTarget = false;
  // The component gets the needle's rect to move; the tip is a child of the needle and travels
  // along with it.
  bonus->arrow = RectOf(needle);
  // Slow at the ends, quick through the middle, out and back within one sweep.
  bonus->animCurve = AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
  return bonus;
}
}  // namespace

// Builds the level complete panel with its earnings row, the turret that fills up, two video
// offers and the plain NEXT button. The coin flight is returned as well as stored in the earnings
// row, so the caller can set where the coins land.
GameObject* BuildComplete(Scene& scene, Transform* root, UIManager& ui, Interface& out) {
  GameObject* panel = EndPanel(scene, root, "CompleteUI", Vector2(920, 1180), 0);
  Transform* t = panel->transform();
  ui.CompleteUI = panel;
  Text* caption =
      Label(scene, t, "CompleteCaption", "LEVEL COMPLETE", kCentre, Vector2(0, 500), Vector2(880, 130), 80, Palette::Good);
  ui.completeCaption = RectOf(caption);
  // The caption has two places: y 500 above the earnings row, where it is built, and y 420, which
  // is 80 lower, for when it stands without that row.
  ui.completeCaptionWithEarnings = Vector2(0, 500);
  ui.completeCaptionAlone = Vector2(0, 420);
  GameObject* earningsCoin = Coin(scene, t, "CompleteEarningsCoin", kCentre, Vector2(-120, 370), 80);
  ui.completeEarningsText = Label(scene, t, "CompleteEarnings", "+0", kCentre, Vector2(100, 370), Vector2(300, 100), 80,
                                  Palette::AccentDark, Text::Alignment::MiddleLeft);
  Label(scene, t, "TurretCaption", "NEXT TURRET", kCentre, Vector2(0, 270), Vector2(600, 60), 40, kMuted);

  auto* complete = panel->AddComponent<CompleteUI>();
  // These six pictures are a first filling. In the game scene FillTurretUnlockBar clears both
  // lists and puts in the icons of the turrets that are really granted.
  ScreenArt::TurretIcons art = ScreenArt::MakeTurretIcons(6);
  complete->iconArray = art.icons;
  complete->strokeArray = art.strokes;
  // The outline is made before the icon, at the same centre and size, so the icon is drawn on top
  // and covers the outline as it fills.
  GameObject* strokeGo = scene.CreateGameObject("TurretStroke", t);
  strokeGo->AddComponent<RectTransform>()->AnchorAt(kCentre, Vector2(0, 90), Vector2(300, 300));
  complete->strokeImg = strokeGo->AddComponent<Image>();
  GameObject* iconGo = scene.CreateGameObject("TurretIcon", t);
  iconGo->AddComponent<RectTransform>()->AnchorAt(kCentre, Vector2(0, 90), Vector2(300, 300));
  complete->iconImg = iconGo->AddComponent<Image>();
  // A vertical fill from the bottom shows the turret rising: at a fill of 0.3 only the lowest 30
  // percent of the picture is visible.
  complete->iconImg->type = Image::Type::Filled;
  complete->iconImg->fillMethod = Image::FillMethod::Vertical;
  complete->iconImg->fillOrigin = Image::Bottom;
  complete->percentText = Label(scene, t, "TurretPercent", "0%", kCentre, Vector2(0, -100), Vector2(400, 90), 70, kCardInk);

  // Both offers sit at y -260 and NEXT at -300, so they would overlap if shown together. That is
  // why all three are switched off below until one of them is chosen.
  auto* fill = RewardButton<RV_ButtonFillTurret>(scene, t, "FillTurret", "FILL +10%", "No thanks", -260,
                                                 &RV_ButtonFillTurret::OnClick_FillTurret,
                                                 &RV_ButtonFillTurret::OnClick_NoThank, out);
  complete->rv_ButtonFill = fill->gameObject();
  auto* claim = RewardButton<RV_ButtonClaimTurret>(scene, t, "ClaimTurret", "CLAIM TURRET", "No thanks", -260,
                                                   &RV_ButtonClaimTurret::OnClick_ClaimTurret,
                                                   &RV_ButtonClaimTurret::OnClick_NoThank, out);
  complete->rv_ButtonClaim = claim->gameObject();
  Button* next = ButtonWithCaption(scene, t, "CompleteNext", "NEXT", kCentre, Vector2(0, -300), Vector2(520, 150),
                                   Palette::Good, [complete] { complete->NoThanks(); });
  // The component keeps the game object rather than the button because showing and hiding works on
  // the object.
  complete->nextButton = next->gameObject();
  out.leadOnButtons.push_back(next);
  fill->gameObject()->SetActive(false);
  claim->gameObject()->SetActive(false);
  next->gameObject()->SetActive(false);
  // The level's earnings fly to the balance as the screen opens.
  GameObject* flight = Flight(scene, t, "CompleteCoins", RectOf(ui.completeEarningsText));
  flight->SetActive(true);
  // The coin, the amount and the flight are kept as one group, so the row can be shown or hidden
  // as a whole.
  ui.completeEarningsRow = {earningsCoin, ui.completeEarningsText->gameObject(), flight};
  return flight;
}

// Builds the panel for a won bonus level. Two coin flights go into the list: one starting from the
// video button for the multiplied sum and one from the plain claim button.
void BuildLevelBonusComplete(Scene& scene, Transform* root, UIManager& ui, std::vector<GameObject*>& flights,
                             Interface& out) {
  GameObject* panel = EndPanel(scene, root, "CompleteLevelBonusUI", Vector2(960, 1000), 100);
  Transform* t = panel->transform();
  ui.CompleteLevelBonusUI = panel;
  Label(scene, t, "BonusCompleteCaption", "BONUS COMPLETE", kCentre, Vector2(0, 500), Vector2(880, 130), 80, Palette::Good);
  Label(scene, t, "BonusCompleteNote", "The picture is yours!", kCentre, Vector2(0, 400), Vector2(800, 70), 46, kMuted);
  Coin(scene, t, "BonusEarningsCoin", kCentre, Vector2(-120, 290), 80);
  ui.bonusEarningsText = Label(scene, t, "BonusEarnings", "+0", kCentre, Vector2(100, 290), Vector2(300, 100), 80,
                               Palette::AccentDark, Text::Alignment::MiddleLeft);

  // The video multiplies the earnings by the zone the needle is in when it is pressed; the plain
  // claim below it (the decline) takes them as they are.
  GameObject* group = scene.CreateGameObject("ClaimXBonusLevel", t);
  // The group stretches over the whole panel, so positions inside it are still measured from the
  // panel's centre, and the offer can be switched as one object.
  group->AddComponent<RectTransform>()->Stretch();
  auto* rv = group->AddComponent<RV_ButtonClaimXGemBonusLevel>();
  RV_BonusX* bonus = MultiplierBar(scene, group->transform(), 120);
  // A pointer, not a copy: the amount is not known while the screen is being built, so the bar has
  // to read it from the UIManager later.
  bonus->earnings = &ui.halfCoin;
  rv->rvBonusX = bonus;
  Button* video = VideoButton(scene, group->transform(), *rv, "ClaimXBonusLevel", "", Vector2(0, -90), Vector2(600, 150),
                              [rv] { rv->OnClick_Claim_XGem_BonusLevel(); }, out);
  // The button was built with an empty caption because the bar writes into this text.
  bonus->coinClaimText = Caption(video);
  PlayMark(scene, video, *rv, "ClaimXBonusLevelPlay");
  GameObject* multiplied = Flight(scene, group->transform(), "MultipliedCoins", video->rectTransform());
  rv->gemAnimation = multiplied;
  flights.push_back(multiplied);

  Button* claim = ButtonWithCaption(scene, t, "ClaimLevelBonus", "CLAIM", kCentre, Vector2(0, -290), Vector2(520, 150),
                                    Palette::Good, [&ui] { ui.OnClick_ClaimLevelBonus(); });
  // The same button serves two owners: the UIManager knows it as the claim button and the video
  // offer as its decline button. Hiding it through one hides it for the other.
  ui.ButtonClaimLevelBonus = claim->gameObject();
  rv->noThanks_button = claim->gameObject();
  GameObject* flight = Flight(scene, t, "BonusCoins", claim->rectTransform());
  ui.GemClaimLevelBonus = flight;
  flights.push_back(flight);
  out.leadOnButtons.push_back(claim);
}

// Builds two panels: one for a lost level, with the offer to skip it, and one for a missed bonus.
// The skip panel goes through RV_ButtonSkipLevel's own handlers; leaveFailedLevel is bound only to
// the CONTINUE button of the bonus panel.
void BuildFail(Scene& scene, Transform* root, UIManager& ui, Interface& out) {
  // A lost level is cleared before the next set-up: the cannons that survived and the shots still
  // in flight would otherwise play on into it, and a stray shot could win the new level unplayed.
  auto leaveFailedLevel = [] {
    // Both instances are looked up when the button is pressed, not when the panel is built, so the
    // managers may be created later. The clearing has to come before the claim, which leads on to
    // the next level.
    if (GameManager::Instance && GameManager::Instance->canonDiceGame)
      GameManager::Instance->canonDiceGame->ClearLevel_WhenFail();
    if (UIManager::Instance) UIManager::Instance->OnClick_Claim();
  };
  GameObject* fail = EndPanel(scene, root, "FailUI", Vector2(900, 760), 60);
  ui.FailUI = fail;
  Label(scene, fail->transform(), "FailCaption", "LEVEL FAILED", kCentre, Vector2(0, 330), Vector2(860, 130), 84,
        Palette::Bad);
  // The text starts as the "broken" note, and the FailNote component added to the same object
  // keeps a pointer to it so that it can change the wording.
  Text* note = Label(scene, fail->transform(), "FailNote", FailNote::kBroken, kCentre, Vector2(0, 220),
                     Vector2(800, 70), 46, kMuted);
  note->gameObject()->AddComponent<FailNote>()->text = note;
  RewardButton<RV_ButtonSkipLevel>(scene, fail->transform(), "SkipLevel", "SKIP LEVEL", "Try again", 40,
                                   &RV_ButtonSkipLevel::OnClick_SkipLevel, &RV_ButtonSkipLevel::OnClick_NoThanks, out);

  GameObject* bonus = EndPanel(scene, root, "FailLevelBonusUI", Vector2(900, 640), 60);
  ui.FailLevelBonusUI = bonus;
  Label(scene, bonus->transform(), "BonusFailCaption", "BONUS MISSED", kCentre, Vector2(0, 260), Vector2(860, 130), 84,
        Palette::Bad);
  Label(scene, bonus->transform(), "BonusFailNote", "The next bonus round comes soon", kCentre, Vector2(0, 150),
        Vector2(800, 70), 42, kMuted);
  out.leadOnButtons.push_back(ButtonWithCaption(scene, bonus->transform(), "BonusFailNext", "CONTINUE", kCentre,
                                                Vector2(0, -80), Vector2(520, 150), Palette::Bad, leaveFailedLevel));
}

// The gift panel, shown between a won level's reward screen and the pixel-art bonus: a present
// that fills from the bottom, a bar with the percent below it, and the fill and claim offers.
GiftUI* BuildGift(Scene& scene, Transform* root, UIManager& ui, Interface& out) {
  // GiftUI sits on the panel itself, and the children built below are handed to it one by one. The
  // lambdas further down capture it by plain pointer, which works because the buttons hang under
  // the same panel.
  GameObject* panel = EndPanel(scene, root, "GiftUI", Vector2(900, 1110), 20);
  Transform* t = panel->transform();
  auto* gift = panel->AddComponent<GiftUI>();
  ui.giftUI = gift;
  Label(scene, t, "GiftCaption", "GIFT", kCentre, Vector2(0, 440), Vector2(860, 130), 90, Palette::AccentDark);
  Label(scene, t, "GiftNote", "Every level won fills the gift", kCentre, Vector2(0, 345), Vector2(820, 70), 44, kMuted);

  // The closed gift: an empty box, its filling, the lid and a ribbon over both.
  GameObject* closed = scene.CreateGameObject("GiftIcon", t);
  closed->AddComponent<RectTransform>()->AnchorAt(kCentre, Vector2(0, 105), Vector2(340, 320));
  Transform* g = closed->transform();
  // Later pieces are drawn over earlier ones, so the order counts: the empty box, its filling, the
  // lid, then the ribbon and bow.
  gift->strokeImg = Box(scene, g, "GiftEmpty", kCentre, Vector2(0, -30), Vector2(300, 240), kLocked, 24);
  gift->iconImg = Box(scene, g, "GiftFill", kCentre, Vector2(0, -30), Vector2(300, 240), Palette::Bad, 24);
  // The filling has the same place and size as the empty box, so the part not yet filled shows the
  // box behind it.
  gift->iconImg->type = Image::Type::Filled;
  gift->iconImg->fillMethod = Image::FillMethod::Vertical;
  gift->iconImg->fillOrigin = Image::Bottom;
  Box(scene, g, "GiftLid", kCentre, Vector2(0, 110), Vector2(340, 70), Palette::AccentDark, 18);
  Box(scene, g, "GiftRibbon", kCentre, Vector2(0, -10), Vector2(56, 300), Palette::CoinGold);
  Box(scene, g, "GiftBowLeft", kCentre, Vector2(-48, 160), Vector2(90, 60), Palette::CoinGold, 30);
  Box(scene, g, "GiftBowRight", kCentre, Vector2(48, 160), Vector2(90, 60), Palette::CoinGold, 30);
  std::vector<Image*> pieces;
  // Collects the images already under the gift, so this has to stay after the last piece is made.
  // A piece added below it would still catch the pointer.
  closed->GetComponentsInChildren<Image>(pieces);
  for (Image* image : pieces) image->raycastTarget = false;
  gift->giftIcon = closed;

  Image* track = Box(scene, t, "GiftBar", kCentre, Vector2(0, -90), Vector2(640, 48), kLocked, 24);
  track->raycastTarget = false;
  // The fill covers the track exactly and is cut from the left: at 40 percent, 256 of its 640
  // units show.
  gift->percentImg = Box(scene, track->transform(), "GiftBarFill", kCentre, Vector2(0.0f), Vector2(640, 48), Palette::Good, 24);
  gift->percentImg->raycastTarget = false;
  gift->percentImg->type = Image::Type::Filled;
  gift->percentImg->fillMethod = Image::FillMethod::Horizontal;
  gift->percentImg->fillOrigin = Image::Left;
  gift->percentText = Label(scene, t, "GiftPercent", "0%", kCentre, Vector2(0, -165), Vector2(400, 90), 64, kCardInk);

  auto* fill = RewardButton<RV_ButtonFillGift>(scene, t, "FillGift", "FILL +20%", "No thanks", -300,
                                               &RV_ButtonFillGift::OnClick_FillGift, &RV_ButtonFillGift::OnClick_NoThank, out);
  // The video buttons know nothing of the gift; they report back through these callbacks. Both
  // offers share NextPhase, so the screen moves on in the same way from either of them.
  fill->onRewardFillGift = [gift] { gift->RewardFillGift(); };
  fill->onNextPhase = [gift] { gift->NextPhase(); };
  gift->rv_ButtonFillGift = fill->gameObject();
  auto* claim = RewardButton<RV_ButtonClaimGift>(scene, t, "ClaimGift", "OPEN GIFT", "No thanks", -300,
                                                 &RV_ButtonClaimGift::OnClick_ClaimGift, &RV_ButtonClaimGift::OnClick_NoThank,
                                                 out);
  claim->onRewardClaimGift = [gift] { gift->RewardClaimGift(); };
  claim->onNextPhase = [gift] { gift->NextPhase(); };
  gift->rv_ButtonClaimGift = claim->gameObject();
  // The two offers share y -300 and start hidden, which leaves it to GiftUI to show the right one.
  fill->gameObject()->SetActive(false);
  claim->gameObject()->SetActive(false);
  // The coins start from the gift's picture, so its rect has to exist by now.
  gift->gem = Flight(scene, t, "GiftCoins", closed->GetComponent<RectTransform>());
  return gift;
}

// Builds the multiplier offer under any parent, placed by y, the height of the bar. The video
// button sits 210 below it and the decline 360 below: with y = 120 they land at -90 and -240. The
// earnings are read through the pointer, so the caller's int must stay alive as long as the offer.
RV_ButtonClaimXGem* LevelWonOffer(Scene& scene, Transform* parent, const int* earnings, float y, Interface& out) {
  GameObject* group = scene.CreateGameObject("ClaimXGem", parent);
  group->AddComponent<RectTransform>()->Stretch();
  auto* rv = group->AddComponent<RV_ButtonClaimXGem>();
  RV_BonusX* bonus = MultiplierBar(scene, group->transform(), y);
  bonus->earnings = earnings;
  rv->rvBonusX = bonus;
  Button* video = VideoButton(scene, group->transform(), *rv, "ClaimXGem", "", Vector2(0, y - 210), Vector2(600, 150),
                              [rv] { rv->OnClick_Claim_XGem_YouWinLevel(); }, out);
  bonus->coinClaimText = Caption(video);
  PlayMark(scene, video, *rv, "ClaimXGemPlay");
  GameObject* coins = Flight(scene, group->transform(), "MultipliedCoins", video->rectTransform());
  // The landing spot is found by name and may be absent, in which case the coins keep the target
  // Flight gave them. For them to land on the pill, it has to be built before this offer.
  if (GameObject* landing = scene.Find("EndBalancePillLanding")) LandCoinsOn(coins, landing->transform());
  rv->gemAnimation = coins;
  Button* no = TextButton(scene, group->transform(), "ClaimXGemDecline", "No thanks", kCentre, Vector2(0, y - 360),
                          [rv] { rv->OnClick_NoThanks(); });
  rv->noThanks_button = no->gameObject();
  out.leadOnButtons.push_back(no);
  return rv;
}

}  // namespace ScreenPrefabs
