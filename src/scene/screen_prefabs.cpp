#include "scene/screen_prefabs.hpp"

#include <filesystem>
#include <string>

#include "battle/canon_dice_game.hpp"
#include "board/owner_marks.hpp"
#include "game/game_manager.hpp"
#include "meta/complete_ui.hpp"
#include "meta/device_hint.hpp"
#include "meta/data_manager.hpp"
#include "meta/fail_note.hpp"
#include "meta/gem.hpp"
#include "meta/gift_ui.hpp"
#include "meta/offline_earnings_ui.hpp"
#include "meta/player_result.hpp"
#include "meta/result_ui.hpp"
#include "meta/settings_ui.hpp"
#include "meta/share_bar_marks.hpp"
#include "meta/ui_manager.hpp"
#include "platform/assets/content.hpp"
#include "platform/assets/texture2d.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/sprite.hpp"
#include "platform/services/simulated_publisher.hpp"
#include "platform/store/player_prefs.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scene/reward_button_prefabs.hpp"
#include "scene/screen_art.hpp"
#include "scene/ui_builder.hpp"
#include "services/rv_bonus_x.hpp"
#include "services/rv_button_claim_gift.hpp"
#include "services/rv_button_claim_turret.hpp"
#include "services/rv_button_claim_x_gem.hpp"
#include "services/rv_button_claim_x_gem_bonus_level.hpp"
#include "services/rv_button_fill_gift.hpp"
#include "services/rv_button_fill_turret.hpp"
#include "services/rv_button_offline_earnings.hpp"
#include "services/rv_button_skip_level.hpp"

namespace ScreenPrefabs {
namespace {
using namespace UIBuilder;

const Vector2 kTop(0.5f, 1.0f), kBottom(0.5f, 0.0f), kCentre(0.5f, 0.5f), kTopLeft(0.0f, 1.0f), kTopRight(1.0f, 1.0f);
// The advert banner's strip along the bottom edge: nothing of ours is placed beneath it.
constexpr float kBannerRoom = 110.0f;
constexpr Color kCardInk{0.20f, 0.22f, 0.30f, 1.0f};
constexpr Color kMuted{0.46f, 0.49f, 0.57f, 1.0f};
constexpr Color kLocked{0.62f, 0.64f, 0.70f, 1.0f};
constexpr Color kVideo{0.55f, 0.36f, 0.92f, 1.0f};
const Color kPlayerColours[4] = {Color::FromBytes(255, 206, 38), Color::FromBytes(52, 132, 245),
                                 Color::FromBytes(240, 72, 72), Color::FromBytes(72, 200, 96)};

Text* Caption(Button* b) { return b->transform()->GetChild(0)->gameObject()->GetComponent<Text>(); }
RectTransform* RectOf(Component* c) { return c->gameObject()->GetComponent<RectTransform>(); }

// A balance pill: a coin and the balance label.
Text* BalancePill(Scene& scene, Transform* parent, const std::string& name, const Vector2& anchor, const Vector2& pos) {
  Image* pill = Box(scene, parent, name, anchor, pos, Vector2(280, 96), Palette::Shade, 48);
  pill->raycastTarget = false;
  GameObject* coin = Coin(scene, pill->transform(), name + "Coin", Vector2(0.0f, 0.5f), Vector2(14, 0), 70);
  // Flying coins land on the middle of the pill's coin.
  scene.CreateGameObject(name + "Landing", coin->transform())->AddComponent<RectTransform>()->AnchorAt(
      kCentre, Vector2(0.0f), Vector2(0.0f));
  // Sized for the longest balance the formats give ("123.45K") beside the coin.
  return Label(scene, pill->transform(), name + "Text", "0", kCentre, Vector2(44, 0), Vector2(190, 90), 40,
               Palette::Paper);
}

// A full-screen panel with a dark veil and a white card.
GameObject* EndPanel(Scene& scene, Transform* root, const std::string& name, const Vector2& cardSize, float cardY) {
  GameObject* panel = Panel(scene, root, name, Palette::Shade);
  Box(scene, panel->transform(), name + "Card", kCentre, Vector2(0, cardY), cardSize, Palette::Paper, 60);
  panel->SetActive(false);
  return panel;
}

// A text-only button (a decline such as "No thanks"): a clear face that still takes presses.
Button* TextButton(Scene& scene, Transform* parent, const std::string& name, const std::string& caption,
                   const Vector2& anchor, const Vector2& pos, std::function<void()> onClick) {
  Button* b = ButtonWithCaption(scene, parent, name, caption, anchor, pos, Vector2(420, 100), Color::clear(),
                                std::move(onClick));
  Text* c = Caption(b);
  c->color = kMuted;
  c->fontSize = 46;
  return b;
}

// The video button of a reward button, listed for the pilot.
Button* VideoButton(Scene& scene, Transform* parent, RV_ButtonBase& rv, const std::string& name,
                    const std::string& caption, const Vector2& pos, const Vector2& size, std::function<void()> press,
                    Interface& out) {
  Button* video = RewardButtonPrefabs::VideoButton(scene, parent, rv, name, caption, pos, size, std::move(press));
  out.videoButtons.push_back(video);
  return video;
}

// The play mark at the left of a video button whose caption is a multiplier. It goes under the
// lock that covers the button while no video is ready: drawn over it, the mark ran into "NO".
void PlayMark(Scene& scene, Button* video, const RV_ButtonBase& rv, const std::string& name) {
  Text* play = Label(scene, video->transform(), name, "\xE2\x96\xB6", Vector2(0.0f, 0.5f), Vector2(40, 0),
                     Vector2(80, 100), 56, Palette::Paper);
  play->raycastTarget = false;
  if (rv.rv_lockButton) play->transform()->SetSiblingIndex(rv.rv_lockButton->transform()->GetSiblingIndex());
}

// A reward button with its decline button below it, on an object of its own under the screen.
template <typename T>
T* RewardButton(Scene& scene, Transform* parent, const std::string& name, const std::string& caption,
                const std::string& declineCaption, float y, void (T::*press)(), void (T::*decline)(), Interface& out) {
  GameObject* group = scene.CreateGameObject(name, parent);
  group->AddComponent<RectTransform>()->Stretch();
  T* rv = group->AddComponent<T>();
  VideoButton(scene, group->transform(), *rv, name, caption, Vector2(0, y), Vector2(600, 150), [rv, press] { (rv->*press)(); },
              out);
  Button* no = TextButton(scene, group->transform(), name + "Decline", declineCaption, kCentre, Vector2(0, y - 150),
                          [rv, decline] { (rv->*decline)(); });
  rv->noThanks_button = no->gameObject();
  out.leadOnButtons.push_back(no);
  return rv;
}

// A flight of coins over the whole screen, shown by whoever pays: each coin starts at the
// centre of `from` and flies to the balance (set with LandCoinsOn once it is built).
GameObject* Flight(Scene& scene, Transform* parent, const std::string& name, RectTransform* from) {
  GameObject* layer = scene.CreateGameObject(name, parent);
  layer->AddComponent<RectTransform>()->Stretch();
  Vector3 corners[4];
  from->GetWorldCorners(corners);
  const Vector3 start = layer->transform()->InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
  for (int i = 0; i < 10; ++i) {
    GameObject* coin = Coin(scene, layer->transform(), name + "Coin" + std::to_string(i), kCentre,
                            Vector2(start.x, start.y), 64);
    coin->AddComponent<Gem>();
  }
  layer->SetActive(false);
  return layer;
}

void LandCoinsOn(GameObject* flight, Transform* target) {
  std::vector<Gem*> coins;
  flight->GetComponentsInChildren<Gem>(coins, true);
  for (Gem* coin : coins) coin->targets = target;
}

// One upgrade row: the card is the row button (its animator plays "Bubble"); the locked and
// active looks lie behind the labels; the price and video badges are labels.
void UpgradeRow(Scene& scene, Transform* parent, DataManager& data, DataManager::Row row, const char* title, float x,
                Text*& level, Text*& second, Text*& price, Animator*& hand, Interface& out) {
  const std::string name = std::string("Upgrade") + title;
  const Vector2 size(330, 200);
  Button* card = ButtonWithCaption(scene, parent, name, "", kBottom, Vector2(x, kBannerRoom + 15), size, Palette::Paper, {});
  card->gameObject()->AddComponent<Animator>();
  Transform* t = card->transform();
  // The caption child made by the builder is not needed: the row has its own labels.
  t->GetChild(0)->gameObject()->SetActive(false);
  Image* lock = Box(scene, t, name + "Lock", kCentre, Vector2(0.0f), size, kLocked, 69);
  lock->raycastTarget = false;
  Image* active = Box(scene, t, name + "Active", kTop, Vector2(0, -12), Vector2(size.x - 24, 44), Palette::Good, 22);
  active->raycastTarget = false;
  hand = active->gameObject()->AddComponent<Animator>();
  GameObject* priceBadge = scene.CreateGameObject(name + "Price", t);
  priceBadge->AddComponent<RectTransform>()->AnchorAt(kBottom, Vector2(0, 6), Vector2(size.x, 56));
  Coin(scene, priceBadge->transform(), name + "PriceCoin", kCentre, Vector2(-40, 0), 46);
  Text* titleText = Label(scene, t, name + "Title", title, kTop, Vector2(0, -12), Vector2(size.x, 44), 32, Palette::Paper);
  titleText->raycastTarget = false;
  level = Label(scene, t, name + "Level", "Lv1", kCentre, Vector2(0, 18), Vector2(size.x, 52), 50, kCardInk);
  second = Label(scene, t, name + "Second", "", kCentre, Vector2(0, -20), Vector2(size.x, 32), 28, kMuted);
  price = Label(scene, priceBadge->transform(), name + "PriceText", "200", kCentre, Vector2(75, 0), Vector2(180, 56), 44,
                kCardInk, Text::Alignment::MiddleLeft);
  Text* ads = Label(scene, t, name + "Video", "\xE2\x96\xB6 FREE", kBottom, Vector2(0, 6), Vector2(size.x, 56), 44, kVideo);
  for (Text* label : {level, second, price, ads}) label->raycastTarget = false;
  data.lockImage[row] = lock->gameObject();
  data.popupImage[row] = active->gameObject();
  data.adsText[row] = ads->gameObject();
  data.coinsText[row] = priceBadge;
  out.upgradeButtons[row] = card;
}

void BuildMainMenu(Scene& scene, Transform* root, UIManager& ui, DataManager& data, Interface& out) {
  ui.MainMenuUI = Panel(scene, root, "MainMenuUI", Color::clear());
  Transform* menu = ui.MainMenuUI->transform();

  // Top corners: settings on the left, the balance on the right; ranking and shop below them.
  // Widgets placed at an anchor take it as their pivot too: positions below are of that corner.
  ButtonWithCaption(scene, menu, "SettingsButton", "\xE2\x9A\x99", kTopLeft, Vector2(30, -75), Vector2(130, 110),
                    Palette::Shade, [&ui] { ui.OnClick_OpenSettingsUI(); });
  data.coinText = BalancePill(scene, menu, "MenuBalance", kTopRight, Vector2(-30, -82));
  ButtonWithCaption(scene, menu, "RankingButton", "\xE2\x98\x85", kTopLeft, Vector2(30, -205), Vector2(130, 110),
                    Palette::Shade, [&ui] { ui.OnClick_OpenResultUI(); });
  Button* shop = out.shopButton = ButtonWithCaption(scene, menu, "ShopButton", "SHOP", kTopRight, Vector2(-30, -205), Vector2(150, 110),
                                   Palette::Shade, [&ui] { ui.OnClick_OpenShop(); });
  Caption(shop)->fontSize = 40;

  out.nameGame[0] = Label(scene, menu, "Title", "CUBEFRONT", kTop, Vector2(0, -205), Vector2(700, 120), 100,
                          Palette::Paper)->gameObject();
  Outline(out.nameGame[0]->GetComponent<Text>());
  out.nameGame[1] = Label(scene, menu, "TitleBonus", "BONUS ROUND", kTop, Vector2(0, -205), Vector2(700, 120), 76,
                          Palette::Accent)->gameObject();
  Outline(out.nameGame[1]->GetComponent<Text>());

  // What became of the saved progress (a broken file set aside, a store that is not saving) is told
  // here as well as on stderr.
  // Room for four lines: the set-aside file's path can take two.
  Image* notice = Box(scene, menu, "SaveNotice", kTop, Vector2(0, -396), Vector2(960, 176), Palette::Bad, 30);
  ui.saveNoticeText = Label(scene, notice->transform(), "SaveNoticeText", "", kCentre, Vector2(0.0f), Vector2(920, 164),
                            30, Palette::Paper, Text::Alignment::MiddleCenter, false);
  ui.saveNotice = notice->gameObject();
  // It can stand over the board's far cannon, so a tap puts it away.
  notice->gameObject()->AddComponent<Button>()->onClick.AddListener(
      [go = ui.saveNotice] { go->SetActive(false); });
  ui.saveNotice->SetActive(false);

  // Bottom: the upgrade panel, START above it, the prompt between START and the board.
  UpgradeRow(scene, menu, data, DataManager::Dice, "DICE", -355, data.descriptionPowerUpText,
             data.descriptionPowerUpText_2, data.coinPowerUpText, data.powerHand, out);
  UpgradeRow(scene, menu, data, DataManager::Earnings, "EARNINGS", 0, data.descriptionSpeedUpText,
             data.descriptionSpeedUpText_2, data.coinSpeedUpText, data.speedHand, out);
  UpgradeRow(scene, menu, data, DataManager::Offline, "OFFLINE", 355, data.descriptionOfflineText,
             data.descriptionOfflineText_2, data.coinOfflineText, data.offlineHand, out);
  // The dice row's second label repeats its level, so it is kept but not drawn twice.
  data.descriptionPowerUpText_2->gameObject()->SetActive(false);
  out.upgradeButtons[DataManager::Dice]->onClick = [&data] { data.OnClick_UpgradePowerUp(); };
  out.upgradeButtons[DataManager::Earnings]->onClick = [&data] { data.OnClick_UpgradeSpeedUp(); };
  out.upgradeButtons[DataManager::Offline]->onClick = [&data] { data.OnClick_UpgradeOffline(); };

  Button* start = ButtonWithCaption(scene, menu, "StartButton", "LOADING", kBottom, Vector2(0, kBannerRoom + 228), Vector2(420, 110),
                                    Palette::Accent, [] {
                                      if (GameManager::Instance) GameManager::Instance->OnClick_StartGame();
                                    });
  out.startText = Caption(start);
  out.startButton = start->rectTransform();
  out.taptoplay = Label(scene, menu, "TapToPlay", "Tap START to play", kTop, Vector2(0, -330), Vector2(700, 56), 42,
                        Palette::Paper)->gameObject();
  Outline(out.taptoplay->GetComponent<Text>());

  // The publisher's cross-promotion widget: the simulated publisher has nothing to promote, so it
  // keeps its place (the camera frames around it) and shows nothing.
  GameObject* promo = scene.CreateGameObject("CrossPromo", menu);
  promo->AddComponent<RectTransform>()->AnchorAt(kTopLeft, Vector2(30, -30), Vector2(1, 1));
  out.crossPromo = promo;
  out.crossPromo->SetActive(false);
}

void BuildInGame(Scene& scene, Transform* root, UIManager& ui, Interface& out) {
  ui.InGameUI = Panel(scene, root, "InGameUI", Color::clear());
  Transform* inGame = ui.InGameUI->transform();

  // The share bar: bar j spans the shares of players 0..j, so the longest is drawn first. The
  // bars are kShareBarHeight tall, squeezed by their holder to a slim strip.
  GameObject* shareBar = scene.CreateGameObject("ShareBarGroup", inGame);
  shareBar->AddComponent<RectTransform>()->Stretch();
  out.shareBar = shareBar;
  Image* frame = Box(scene, shareBar->transform(), "ShareBarFrame", kTop, Vector2(0, -200), Vector2(800, 62), Palette::Shade, 31);
  frame->raycastTarget = false;
  GameObject* holder = scene.CreateGameObject("ShareBar", shareBar->transform());
  holder->AddComponent<RectTransform>()->AnchorAt(kTop, Vector2(0, -209), Vector2(UIManager::kShareBarWidth, 44));
  holder->transform()->SetLocalScale(Vector3(1.0f, 44.0f / UIManager::kShareBarHeight, 1.0f));
  for (int id = 3; id >= 0; --id) {
    Image* bar = Box(scene, holder->transform(), "SharePlayer" + std::to_string(id), Vector2(0.0f, 0.5f), Vector2(0.0f),
                     Vector2(0.0f, UIManager::kShareBarHeight), kPlayerColours[id]);
    bar->raycastTarget = false;
    RectOf(bar)->SetPivot(Vector2(0.0f, 0.5f));
    RectOf(bar)->SetAnchoredPosition(Vector2(0.0f));
    ui.barPlayers[static_cast<size_t>(id)] = RectOf(bar);
  }
  // The owners' marks ride over the bar, in the bars' units but not squeezed with them.
  GameObject* marksHolder = scene.CreateGameObject("ShareBarMarks", shareBar->transform());
  marksHolder->AddComponent<RectTransform>()->AnchorAt(kTop, Vector2(0, -209), Vector2(UIManager::kShareBarWidth, 44));
  auto* marks = marksHolder->AddComponent<ShareBarMarks>();
  marks->bars = ui.barPlayers;
  for (int id = 0; id < 4; ++id) {
    GameObject* go = scene.CreateGameObject("ShareMark" + std::to_string(id), marksHolder->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->AnchorAt(Vector2(0.0f, 0.5f), Vector2(0.0f), Vector2(36, 36));
    auto* image = go->AddComponent<Image>();
    image->sprite = Sprite::Create(OwnerMarks::Stencil(id, Color(0.0f, 0.0f, 0.0f, 0.62f)), OwnerMarks::kSize);
    image->raycastTarget = false;
    marks->marks[static_cast<size_t>(id)] = rt;
    go->SetActive(false);
  }
  out.shareBarMarks = marks;
  out.topUI.push_back(RectOf(frame));

  // The hints sit just above the banner, below the near cannons and their names.
  ui.dragToAim = Label(scene, inGame, "DragToAim", "Drag from your cannon to throw your die", kBottom, Vector2(0, kBannerRoom + 70),
                       Vector2(1000, 80), 46, Palette::Paper)->gameObject();
  Outline(ui.dragToAim->GetComponent<Text>());
  ui.dragToAim->SetActive(false);
  ui.swipeLeftRightToShoot = Label(scene, inGame, "SwipeToShoot", "Swipe left and right to aim your barrels", kBottom,
                                   Vector2(0, kBannerRoom + 70), Vector2(1000, 120), 46, Palette::Paper)->gameObject();
  Outline(ui.swipeLeftRightToShoot->GetComponent<Text>());
  ui.swipeLeftRightToShoot->SetActive(false);
  // A player on the keys or a controller is told their controls instead.
  const std::pair<GameObject*, const char*> keyWords[] = {
      {ui.dragToAim, "Hold the arrows to aim, then press Space"},
      {ui.swipeLeftRightToShoot, "Hold Left or Right to aim your barrels"}};
  for (const auto& [hint, keys] : keyWords) {
    auto* words = hint->AddComponent<DeviceHint>();
    words->label = hint->GetComponent<Text>();
    words->pointerText = words->label->text;
    words->keysText = keys;
  }
  // The tutorial says whose cannon is whose; the drag hint below it says how to throw.
  out.tutorial = Label(scene, inGame, "Tutorial", "The yellow cannon is yours", kBottom, Vector2(0, kBannerRoom + 170),
                       Vector2(1000, 80), 50, Palette::Accent)->gameObject();
  Outline(out.tutorial->GetComponent<Text>());
  out.tutorial->SetActive(false);
  // Top left: the bottom edge is the banner's and the hints'.
  out.abVersion = Label(scene, inGame, "GroupLabel", "", Vector2(0.0f, 1.0f), Vector2(120, -40), Vector2(220, 40), 26,
                        Palette::Paper, Text::Alignment::MiddleLeft, false);
}

GameObject* BuildComplete(Scene& scene, Transform* root, UIManager& ui, Interface& out) {
  GameObject* panel = EndPanel(scene, root, "CompleteUI", Vector2(920, 1180), 0);
  Transform* t = panel->transform();
  ui.CompleteUI = panel;
  Text* caption =
      Label(scene, t, "CompleteCaption", "LEVEL COMPLETE", kCentre, Vector2(0, 500), Vector2(880, 130), 80, Palette::Good);
  ui.completeCaption = RectOf(caption);
  ui.completeCaptionWithEarnings = Vector2(0, 500);
  ui.completeCaptionAlone = Vector2(0, 420);
  GameObject* earningsCoin = Coin(scene, t, "CompleteEarningsCoin", kCentre, Vector2(-120, 370), 80);
  ui.completeEarningsText = Label(scene, t, "CompleteEarnings", "+0", kCentre, Vector2(100, 370), Vector2(300, 100), 80,
                                  Palette::AccentDark, Text::Alignment::MiddleLeft);
  Label(scene, t, "TurretCaption", "NEXT TURRET", kCentre, Vector2(0, 270), Vector2(600, 60), 40, kMuted);

  auto* complete = panel->AddComponent<CompleteUI>();
  ScreenArt::TurretIcons art = ScreenArt::MakeTurretIcons(6);
  complete->iconArray = art.icons;
  complete->strokeArray = art.strokes;
  GameObject* strokeGo = scene.CreateGameObject("TurretStroke", t);
  strokeGo->AddComponent<RectTransform>()->AnchorAt(kCentre, Vector2(0, 90), Vector2(300, 300));
  complete->strokeImg = strokeGo->AddComponent<Image>();
  GameObject* iconGo = scene.CreateGameObject("TurretIcon", t);
  iconGo->AddComponent<RectTransform>()->AnchorAt(kCentre, Vector2(0, 90), Vector2(300, 300));
  complete->iconImg = iconGo->AddComponent<Image>();
  complete->iconImg->type = Image::Type::Filled;
  complete->iconImg->fillMethod = Image::FillMethod::Vertical;
  complete->iconImg->fillOrigin = Image::Bottom;
  complete->percentText = Label(scene, t, "TurretPercent", "0%", kCentre, Vector2(0, -100), Vector2(400, 90), 70, kCardInk);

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
  complete->nextButton = next->gameObject();
  out.leadOnButtons.push_back(next);
  fill->gameObject()->SetActive(false);
  claim->gameObject()->SetActive(false);
  next->gameObject()->SetActive(false);
  // The level's earnings fly to the balance as the screen opens.
  GameObject* flight = Flight(scene, t, "CompleteCoins", RectOf(ui.completeEarningsText));
  flight->SetActive(true);
  ui.completeEarningsRow = {earningsCoin, ui.completeEarningsText->gameObject(), flight};
  return flight;
}

// The multiplier bar: seven zones across the needle's travel, the middle one worth the most.
RV_BonusX* MultiplierBar(Scene& scene, Transform* parent, float y) {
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
    Image* zone = Box(scene, bar->transform(), "Zone" + std::to_string(i), kCentre, Vector2((lo + hi) * 0.5f, 0),
                      Vector2(hi - lo - 4, 90), kZoneColours[i], 14);
    zone->raycastTarget = false;
    Text* label = Label(scene, zone->transform(), "ZoneText" + std::to_string(i),
                        "x" + std::to_string(RV_BonusX::Multiplier(i)), kCentre, Vector2(0.0f), Vector2(hi - lo, 90), 46,
                        Palette::Paper);
    label->raycastTarget = false;
    bonus->xtextArray[static_cast<size_t>(i)] = label;
  }
  bonus->colorEnabled = Palette::Paper;
  bonus->colorDisabled = Color(1.0f, 1.0f, 1.0f, 0.45f);
  // The needle stands above the bar and reaches down across it.
  Image* needle = Box(scene, bar->transform(), "Needle", kCentre, Vector2(0, 20), Vector2(16, 150), kCardInk, 8);
  needle->raycastTarget = false;
  Image* tip = Box(scene, needle->transform(), "NeedleTip", kTop, Vector2(0, 10), Vector2(40, 40), kCardInk, 20);
  tip->raycastTarget = false;
  bonus->arrow = RectOf(needle);
  // Slow at the ends, quick through the middle, out and back within one sweep.
  bonus->animCurve = AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
  return bonus;
}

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
  group->AddComponent<RectTransform>()->Stretch();
  auto* rv = group->AddComponent<RV_ButtonClaimXGemBonusLevel>();
  RV_BonusX* bonus = MultiplierBar(scene, group->transform(), 120);
  bonus->earnings = &ui.halfCoin;
  rv->rvBonusX = bonus;
  Button* video = VideoButton(scene, group->transform(), *rv, "ClaimXBonusLevel", "", Vector2(0, -90), Vector2(600, 150),
                              [rv] { rv->OnClick_Claim_XGem_BonusLevel(); }, out);
  bonus->coinClaimText = Caption(video);
  PlayMark(scene, video, *rv, "ClaimXBonusLevelPlay");
  GameObject* multiplied = Flight(scene, group->transform(), "MultipliedCoins", video->rectTransform());
  rv->gemAnimation = multiplied;
  flights.push_back(multiplied);

  Button* claim = ButtonWithCaption(scene, t, "ClaimLevelBonus", "CLAIM", kCentre, Vector2(0, -290), Vector2(520, 150),
                                    Palette::Good, [&ui] { ui.OnClick_ClaimLevelBonus(); });
  ui.ButtonClaimLevelBonus = claim->gameObject();
  rv->noThanks_button = claim->gameObject();
  GameObject* flight = Flight(scene, t, "BonusCoins", claim->rectTransform());
  ui.GemClaimLevelBonus = flight;
  flights.push_back(flight);
  out.leadOnButtons.push_back(claim);
}

void BuildFail(Scene& scene, Transform* root, UIManager& ui, Interface& out) {
  // A lost level is cleared before the next set-up: the cannons that survived and the shots still
  // in flight would otherwise play on into it, and a stray shot could win the new level unplayed.
  auto leaveFailedLevel = [] {
    if (GameManager::Instance && GameManager::Instance->canonDiceGame)
      GameManager::Instance->canonDiceGame->ClearLevel_WhenFail();
    if (UIManager::Instance) UIManager::Instance->OnClick_Claim();
  };
  GameObject* fail = EndPanel(scene, root, "FailUI", Vector2(900, 760), 60);
  ui.FailUI = fail;
  Label(scene, fail->transform(), "FailCaption", "LEVEL FAILED", kCentre, Vector2(0, 330), Vector2(860, 130), 84,
        Palette::Bad);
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

// The four owners' marks in a square, white on clear.
std::shared_ptr<Texture2D> FourMarks() {
  constexpr int n = OwnerMarks::kSize;
  auto t = std::make_shared<Texture2D>(2 * n, 2 * n, Color::clear());
  t->name = "Four marks";
  for (int id = 0; id < 4; ++id) {
    const auto mark = OwnerMarks::Stencil(id, Color::white());
    const int ox = (id % 2) * n, oy = (1 - id / 2) * n;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) t->SetPixel(ox + x, oy + y, mark->GetPixel(x, y));
  }
  t->Apply();
  return t;
}

// The gift panel, shown between a won level's reward screen and the pixel-art bonus: a present
// that fills from the bottom, a bar with the percent below it, and the fill and claim offers.
GiftUI* BuildGift(Scene& scene, Transform* root, UIManager& ui, Interface& out) {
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
  gift->strokeImg = Box(scene, g, "GiftEmpty", kCentre, Vector2(0, -30), Vector2(300, 240), kLocked, 24);
  gift->iconImg = Box(scene, g, "GiftFill", kCentre, Vector2(0, -30), Vector2(300, 240), Palette::Bad, 24);
  gift->iconImg->type = Image::Type::Filled;
  gift->iconImg->fillMethod = Image::FillMethod::Vertical;
  gift->iconImg->fillOrigin = Image::Bottom;
  Box(scene, g, "GiftLid", kCentre, Vector2(0, 110), Vector2(340, 70), Palette::AccentDark, 18);
  Box(scene, g, "GiftRibbon", kCentre, Vector2(0, -10), Vector2(56, 300), Palette::CoinGold);
  Box(scene, g, "GiftBowLeft", kCentre, Vector2(-48, 160), Vector2(90, 60), Palette::CoinGold, 30);
  Box(scene, g, "GiftBowRight", kCentre, Vector2(48, 160), Vector2(90, 60), Palette::CoinGold, 30);
  std::vector<Image*> pieces;
  closed->GetComponentsInChildren<Image>(pieces);
  for (Image* image : pieces) image->raycastTarget = false;
  gift->giftIcon = closed;

  Image* track = Box(scene, t, "GiftBar", kCentre, Vector2(0, -90), Vector2(640, 48), kLocked, 24);
  track->raycastTarget = false;
  gift->percentImg = Box(scene, track->transform(), "GiftBarFill", kCentre, Vector2(0.0f), Vector2(640, 48), Palette::Good, 24);
  gift->percentImg->raycastTarget = false;
  gift->percentImg->type = Image::Type::Filled;
  gift->percentImg->fillMethod = Image::FillMethod::Horizontal;
  gift->percentImg->fillOrigin = Image::Left;
  gift->percentText = Label(scene, t, "GiftPercent", "0%", kCentre, Vector2(0, -165), Vector2(400, 90), 64, kCardInk);

  auto* fill = RewardButton<RV_ButtonFillGift>(scene, t, "FillGift", "FILL +20%", "No thanks", -300,
                                               &RV_ButtonFillGift::OnClick_FillGift, &RV_ButtonFillGift::OnClick_NoThank, out);
  fill->onRewardFillGift = [gift] { gift->RewardFillGift(); };
  fill->onNextPhase = [gift] { gift->NextPhase(); };
  gift->rv_ButtonFillGift = fill->gameObject();
  auto* claim = RewardButton<RV_ButtonClaimGift>(scene, t, "ClaimGift", "OPEN GIFT", "No thanks", -300,
                                                 &RV_ButtonClaimGift::OnClick_ClaimGift, &RV_ButtonClaimGift::OnClick_NoThank,
                                                 out);
  claim->onRewardClaimGift = [gift] { gift->RewardClaimGift(); };
  claim->onNextPhase = [gift] { gift->NextPhase(); };
  gift->rv_ButtonClaimGift = claim->gameObject();
  fill->gameObject()->SetActive(false);
  claim->gameObject()->SetActive(false);
  gift->gem = Flight(scene, t, "GiftCoins", closed->GetComponent<RectTransform>());
  return gift;
}

// The offline earnings panel, over everything at start-up: the coins earned while away, a video
// that doubles them and a plain claim.
OfflineEarningsUI* BuildOfflineEarnings(Scene& scene, Transform* root, UIManager& ui, Interface& out) {
  GameObject* panel = EndPanel(scene, root, "OfflineEarningsUI", Vector2(900, 820), 20);
  Transform* t = panel->transform();
  auto* offline = panel->AddComponent<OfflineEarningsUI>();
  ui.offlineEarningsUI = offline;
  Label(scene, t, "OfflineCaption", "WELCOME BACK", kCentre, Vector2(0, 340), Vector2(860, 130), 84, Palette::AccentDark);
  Label(scene, t, "OfflineNote", "Your cannons kept earning while you were away", kCentre, Vector2(0, 240),
        Vector2(820, 110), 42, kMuted, Text::Alignment::MiddleCenter, false);
  Coin(scene, t, "OfflineCoin", kCentre, Vector2(-150, 80), 110);
  offline->coinText = Label(scene, t, "OfflineCoinText", "0", kCentre, Vector2(90, 80), Vector2(340, 130), 110,
                            kCardInk, Text::Alignment::MiddleLeft);
  // The time away in words is kept for whoever reads the panel's state; the panel does not show it.
  offline->timeText = Label(scene, t, "OfflineTimeText", "", kCentre, Vector2(0, -20), Vector2(820, 60), 36, kMuted);
  offline->timeText->gameObject()->SetActive(false);
  auto* offer = RewardButton<RV_ButtonOfflineEarnings>(scene, t, "OfflineEarnings", "CLAIM x2", "Just claim", -130,
                                                       &RV_ButtonOfflineEarnings::OnClick_ClaimGemOfflineEarning,
                                                       &RV_ButtonOfflineEarnings::OnClick_NoThank, out);
  offer->onClaimReward = [offline] { offline->Claim_Reward(); };
  offer->onNoThanks = [offline] { offline->NoThanks(); };
  return offline;
}

void BuildSettings(Scene& scene, Transform* root, UIManager& ui, Interface& out) {
  GameObject* panel = Panel(scene, root, "SettingsUI", Palette::Shade);
  Transform* t = panel->transform();
  auto* settings = panel->AddComponent<SettingsUI>();
  ui.settingsUI = settings;
  Box(scene, t, "SettingsCard", kCentre, Vector2(0, 0), Vector2(820, 920), Palette::Paper, 60);
  Label(scene, t, "SettingsCaption", "SETTINGS", kCentre, Vector2(0, 350), Vector2(700, 110), 84, kCardInk);
  // Each switch: its button, with an icon at the left that shows the state.
  auto switchButton = [&](const char* name, float y, std::function<void()> onClick, Image*& icon) {
    Button* b = ButtonWithCaption(scene, t, std::string(name) + "Button", name, kCentre, Vector2(0, y),
                                  Vector2(680, 130), Palette::Accent, std::move(onClick));
    // The caption keeps clear of the icon.
    RectTransform* caption = Caption(b)->rectTransform();
    caption->SetSizeDelta(Vector2(560, 130));
    caption->SetAnchoredPosition(Vector2(55, 0));
    GameObject* go = scene.CreateGameObject(std::string(name) + "Icon", b->transform());
    go->AddComponent<RectTransform>()->AnchorAt(Vector2(0.0f, 0.5f), Vector2(30, 0), Vector2(90, 90));
    icon = go->AddComponent<Image>();
    icon->raycastTarget = false;
    return b;
  };
  Button* sound = switchButton("Sound", 190, [settings] { settings->OnClick_Sound(); }, out.soundIcon);
  settings->soundButton = sound;
  settings->soundCaption = Caption(sound);
  Image* colourBlindIcon = nullptr;
  Button* colourBlind =
      switchButton("Colour-blind", 40, [settings] { settings->OnClick_ColourBlind(); }, colourBlindIcon);
  settings->colourBlindCaption = Caption(colourBlind);
  // The icon shows the four owners' marks, the look the switch brings.
  colourBlindIcon->sprite = Sprite::Create(FourMarks(), 2.0f * OwnerMarks::kSize);
  ButtonWithCaption(scene, t, "PrivacyButton", "Privacy", kCentre, Vector2(0, -110), Vector2(680, 130), Palette::Shade,
                    [settings] { settings->OnClick_PrivacySettings(); });
  // Last, because the publisher takes it away once it is ready (the stored choice still holds).
  Button* vibration = switchButton("Vibration", -260, [settings] { settings->OnClick_Vibration(); }, out.vibrationIcon);
  settings->vibrationButton = vibration;
  settings->vibrationCaption = Caption(vibration);
  out.vibrationBtn = vibration->gameObject();
  ButtonWithCaption(scene, t, "SettingsClose", "\xC3\x97", kCentre, Vector2(330, 380), Vector2(110, 110), Palette::Bad,
                    [settings] { settings->OnClick_Exit(); })->cancel = true;
  panel->SetActive(false);
}

GameObject* BuildPrivacyPage(Scene& scene, Transform* root) {
  GameObject* page = Panel(scene, root, "PrivacyPage", Palette::Shade);
  Transform* t = page->transform();
  Box(scene, t, "PrivacyCard", kCentre, Vector2(0, 0), Vector2(900, 1200), Palette::Paper, 60);
  Label(scene, t, "PrivacyCaption", "PRIVACY", kCentre, Vector2(0, 480), Vector2(800, 110), 84, kCardInk);
  // The file is named where it is, so a player who wants to start over can find it.
  const std::string& stored = PlayerPrefs::store().path();
  std::error_code error;
  const std::string file = stored.empty() ? "" : std::filesystem::absolute(stored, error).lexically_normal().string();
  Label(scene, t, "PrivacyText",
        "Cubefront keeps your progress, coins and settings in one file on this computer. "
        "It sends nothing anywhere: there is no account, no tracking and no advertising network.\n\n"
        "To start over, delete the file " +
            (file.empty() ? std::string("progress.sqlite3 in the game's data folder") : file) + ".",
        kCentre, Vector2(0, 40), Vector2(780, 760), 42, kCardInk, Text::Alignment::UpperLeft, false);
  ButtonWithCaption(scene, t, "PrivacyClose", "CLOSE", kCentre, Vector2(0, -470), Vector2(460, 130), Palette::Good,
                    [page] { page->SetActive(false); })->cancel = true;
  page->SetActive(false);
  return page;
}

void BuildRanking(Scene& scene, Transform* root, UIManager& ui) {
  GameObject* panel = Panel(scene, root, "ResultUI", Color(0.93f, 0.95f, 0.99f, 1.0f));
  Transform* t = panel->transform();
  auto* result = panel->AddComponent<ResultUI>();
  ui.resultUI = result;

  // The list and the own row hang from one point 300 units below the top; the own row stands
  // 584 below it, where the list brings the row it replaces.
  GameObject* viewport = scene.CreateGameObject("RankingViewport", t);
  viewport->AddComponent<RectTransform>()->AnchorAt(kTop, Vector2(0, -300), Vector2(900, 10));
  GameObject* container = scene.CreateGameObject("RankingList", viewport->transform());
  container->AddComponent<RectTransform>()->AnchorAt(kTop, Vector2(0.0f), Vector2(900, 10));
  result->playerResultParent = container->GetComponent<RectTransform>();
  auto makeRow = [&scene](Transform* parent, const std::string& name, bool own) {
    GameObject* go = scene.CreateGameObject(name, parent);
    go->AddComponent<RectTransform>()->AnchorAt(kTop, Vector2(0.0f), Vector2(900, 130));
    auto* row = go->AddComponent<PlayerResult>();
    if (own) {
      Box(scene, go->transform(), name + "Back", kCentre, Vector2(0.0f), Vector2(900, 130), Palette::Accent, 40);
      GameObject* flag = scene.CreateGameObject(name + "Flag", go->transform());
      flag->AddComponent<RectTransform>()->AnchorAt(Vector2(0.0f, 0.5f), Vector2(36, 0), Vector2(72, 48));
      row->flagImage = flag->AddComponent<Image>();
    }
    row->sttText = Label(scene, go->transform(), name + "Rank", "#0", Vector2(0.0f, 0.5f), Vector2(130, 0),
                         Vector2(240, 110), 48, own ? Palette::Paper : kMuted, Text::Alignment::MiddleLeft);
    row->nameText = Label(scene, go->transform(), name + "Name", "", Vector2(0.0f, 0.5f), Vector2(390, 0),
                          Vector2(490, 110), 50, own ? Palette::Paper : kCardInk, Text::Alignment::MiddleLeft);
    return row;
  };
  result->playerResultPrefab = [makeRow](Transform* parent) { return makeRow(parent, "RankRow", false); };

  // Header and footer lie over the list, which scrolls beneath them.
  Box(scene, t, "RankingHeader", kTop, Vector2(0.0f), Vector2(2400, 220), Color(0.35f, 0.62f, 0.92f, 1.0f));
  Box(scene, t, "RankingFooter", kBottom, Vector2(0.0f), Vector2(2400, 240), Color(0.35f, 0.62f, 0.92f, 1.0f));
  Label(scene, t, "RankingCaption", "WORLD RANKING", kTop, Vector2(0, -50), Vector2(900, 120), 80, Palette::Paper);
  result->myResult = makeRow(viewport->transform(), "OwnRow", true);
  ButtonWithCaption(scene, t, "RankingNext", "CONTINUE", kBottom, Vector2(0, 50), Vector2(520, 140), Palette::Good,
                    [result] { result->OnClick_NextLevel(); })->cancel = true;

  result->flagArray = ScreenArt::MakeFlags(ResultUI::kOwnFlag + 1);
  std::string error;
  const std::string path = Content::Path("config/rank_names.txt");
  if (auto text = Content::ReadText(path, error)) result->nameText = *text;
  else Log::Warning(error + "; the ranking shows numbered players");
  // An S-shaped scroll: it starts gently, runs and settles on the own row.
  result->animCur = AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 1.8f, 1.8f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  panel->SetActive(false);
}

void BuildShop(Scene& scene, Transform* root, UIManager& ui, Interface& out) {
  GameObject* shop = Panel(scene, root, "Shop", Palette::Shade);
  Transform* t = shop->transform();
  ui.Shop = shop;
  Box(scene, t, "ShopCard", kCentre, Vector2(0, 0), Vector2(960, 1460), Palette::Paper, 60);
  Label(scene, t, "ShopCaption", "SHOP", kCentre, Vector2(0, 620), Vector2(700, 110), 84, kCardInk);
  out.shopTabs[0] = ButtonWithCaption(scene, t, "ShopTurrets", "TURRETS", kCentre, Vector2(-200, 490), Vector2(360, 110),
                                      Palette::Accent, [&ui] { ui.OnClick_OpenSkin(); });
  out.shopTabs[1] = ButtonWithCaption(scene, t, "ShopBlocks", "BLOCKS", kCentre, Vector2(200, 490), Vector2(360, 110),
                                      Palette::Accent, [&ui] { ui.OnClick_OpenBlock(); });
  for (int page = 0; page < 2; ++page) {
    GameObject* go = scene.CreateGameObject(page == 0 ? "Shop_Skin" : "Shop_Block", t);
    go->AddComponent<RectTransform>()->Stretch();
    (page == 0 ? ui.Shop_Skin : ui.Shop_Block) = go;
  }
  out.shopClose = ButtonWithCaption(scene, t, "ShopClose", "CLOSE", kCentre, Vector2(0, -655), Vector2(420, 100),
                                    Palette::Good, [&ui] { ui.OnClick_CloseShop(); });
  out.shopClose->cancel = true;
  // The pages' popups sit over the close button: the shop closes once the new item is seen.
  out.shopClose->transform()->SetSiblingIndex(4);
  shop->SetActive(false);
}
}  // namespace

Interface BuildInterface(Scene& scene, UIManager& ui, DataManager& data, SimulatedPublisher* publisher) {
  Interface out;
  GameObject* canvas = MakeCanvas(scene, "Canvas", 0);
  Transform* root = canvas->transform();

  BuildMainMenu(scene, root, ui, data, out);
  BuildInGame(scene, root, ui, out);

  std::vector<GameObject*> flights{BuildComplete(scene, root, ui, out)};
  BuildLevelBonusComplete(scene, root, ui, flights, out);
  BuildFail(scene, root, ui, out);
  GiftUI* gift = BuildGift(scene, root, ui, out);
  // The balance shown over the end screens (the menu has its own); flying coins land on it.
  GameObject* endBalance = scene.CreateGameObject("EndBalance", root);
  endBalance->AddComponent<RectTransform>()->Stretch();
  data.coinText2 = BalancePill(scene, endBalance->transform(), "EndBalancePill", kTopRight, Vector2(-30, -82));
  Transform* landing = scene.Find("EndBalancePillLanding")->transform();
  flights.push_back(gift->gem);
  for (GameObject* f : flights) LandCoinsOn(f, landing);
  endBalance->SetActive(false);
  ui.endBalance = endBalance;

  // Always on top of the panels: the level bar, the timer, the level-name banner, the loading cover.
  Image* bar = Box(scene, root, "LevelBar", kTop, Vector2(0, -75), Vector2(400, 110), Palette::Shade, 55);
  out.levelBar = bar->gameObject();
  out.levelText = Label(scene, bar->transform(), "LevelText", "Level 1", kCentre, Vector2(0.0f), Vector2(400, 110), 54,
                        Palette::Paper);
  out.topUI.push_back(bar->gameObject()->GetComponent<RectTransform>());
  out.timerGameText = Label(scene, root, "TimerText", "", kTop, Vector2(0, -280), Vector2(400, 100), 72, Palette::Paper);
  Outline(out.timerGameText);
  out.timerGameText->gameObject()->SetActive(false);
  out.topUI.push_back(out.timerGameText->gameObject()->GetComponent<RectTransform>());
  // The banner sits under the share bar, clear of the far cannon and its name.
  out.nameLevelText = Label(scene, root, "LevelNameBanner", "", kTop, Vector2(0, -280), Vector2(1000, 110), 80,
                            Palette::Accent);
  Outline(out.nameLevelText);
  out.nameLevelText->gameObject()->SetActive(false);
  GameObject* loading = Panel(scene, root, "LoadingCover", Color(0.35f, 0.62f, 0.92f, 1.0f));
  Label(scene, loading->transform(), "LoadingLabel", "CUBEFRONT", kCentre, Vector2(0, 80), Vector2(1000, 170), 140,
        Palette::Paper);
  Label(scene, loading->transform(), "LoadingHint", "Loading...", kCentre, Vector2(0, -80), Vector2(800, 80), 52,
        Palette::Paper, Text::Alignment::MiddleCenter, false);
  out.loadingImg = loading;

  // Panels opened over the screens, each on a canvas of its own above the main one.
  Transform* overlay = MakeCanvas(scene, "OverlayCanvas", 10)->transform();
  BuildSettings(scene, overlay, ui, out);
  BuildRanking(scene, overlay, ui);
  BuildShop(scene, overlay, ui, out);
  // Offered at start-up, over the loading cover and the menu alike.
  BuildOfflineEarnings(scene, overlay, ui, out);
  GameObject* privacy = BuildPrivacyPage(scene, MakeCanvas(scene, "PrivacyCanvas", 11)->transform());
  if (publisher) publisher->privacyPage = privacy;
  return out;
}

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
  if (GameObject* landing = scene.Find("EndBalancePillLanding")) LandCoinsOn(coins, landing->transform());
  rv->gemAnimation = coins;
  Button* no = TextButton(scene, group->transform(), "ClaimXGemDecline", "No thanks", kCentre, Vector2(0, y - 360),
                          [rv] { rv->OnClick_NoThanks(); });
  rv->noThanks_button = no->gameObject();
  out.leadOnButtons.push_back(no);
  return rv;
}

}  // namespace ScreenPrefabs
