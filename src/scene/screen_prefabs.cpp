#include "scene/screen_prefabs.hpp"

#include <string>

#include "board/owner_marks.hpp"
#include "game/game_manager.hpp"
#include "meta/data_manager.hpp"
#include "meta/device_hint.hpp"
#include "meta/gift_ui.hpp"
#include "meta/share_bar_marks.hpp"
#include "meta/ui_manager.hpp"
#include "platform/services/simulated_publisher.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/image.hpp"
#include "scene/screen_art.hpp"
#include "scene/screen_parts.hpp"
#include "scene/screen_sections.hpp"

namespace ScreenPrefabs {
namespace {
using namespace UIBuilder;

// One upgrade row: the card is the row button (its animator plays "Bubble"); the locked and
// active looks lie behind the labels; the price and video badges are labels.
void UpgradeRow(Scene& scene, Transform* parent, DataManager& data, DataManager::Row row, const char* title, float x,
                Text*& level, Text*& second, Text*& price, Animator*& hand, Interface& out) {
  // The title doubles as the name prefix, so the dice row's parts are called "UpgradeDICELock",
  // "UpgradeDICEPrice" and so on.
  const std::string name = std::string("Upgrade") + title;
  // The rows are placed at x = -355, 0 and 355, so cards 330 wide leave gaps of 25 and span -520
  // to 520 in all.
  const Vector2 size(330, 200);
  // Its base is at 110 + 15 = 125 and its top at 325 above the screen's bottom. The press handler
  // is left empty here; BuildMainMenu sets it once all three rows exist.
  Button* card = ButtonWithCaption(scene, parent, name, "", kBottom, Vector2(x, kBannerRoom + 15), size, Palette::Paper, {});
  card->gameObject()->AddComponent<Animator>();
  Transform* t = card->transform();
  // The caption child made by the builder is not needed: the row has its own labels.
  t->GetChild(0)->gameObject()->SetActive(false);
  // Exactly as large as the card and made before the labels, so when shown it recolours the whole
  // card while the texts stay readable on it.
  Image* lock = Box(scene, t, name + "Lock", kCentre, Vector2(0.0f), size, kLocked, 69);
  lock->raycastTarget = false;
  Image* active = Box(scene, t, name + "Active", kTop, Vector2(0, -12), Vector2(size.x - 24, 44), Palette::Good, 22);
  active->raycastTarget = false;
  // This animator belongs to the strip and is returned through hand; the one on the card is
  // separate, so the two can play on their own.
  hand = active->gameObject()->AddComponent<Animator>();
  // Coin and price text share a parent so that the price goes on and off as one. The video label
  // further down takes the same place (bottom, 6 up, 56 tall), so only one of the two is meant to
  // be visible at a time.
  GameObject* priceBadge = scene.CreateGameObject(name + "Price", t);
  priceBadge->AddComponent<RectTransform>()->AnchorAt(kBottom, Vector2(0, 6), Vector2(size.x, 56));
  // The coin reaches from -63 to -17 and the left-aligned price starts at -15 (75 minus half of
  // 180), so the number always begins right beside it, whatever its length.
  Coin(scene, priceBadge->transform(), name + "PriceCoin", kCentre, Vector2(-40, 0), 46);
  Text* titleText = Label(scene, t, name + "Title", title, kTop, Vector2(0, -12), Vector2(size.x, 44), 32, Palette::Paper);
  titleText->raycastTarget = false;
  // The label parameters are references to the caller's pointers: these assignments fill
  // DataManager's own fields. The texts given here are only starting values.
  level = Label(scene, t, name + "Level", "Lv1", kCentre, Vector2(0, 18), Vector2(size.x, 52), 50, kCardInk);
  second = Label(scene, t, name + "Second", "", kCentre, Vector2(0, -20), Vector2(size.x, 32), 28, kMuted);
  price = Label(scene, priceBadge->transform(), name + "PriceText", "200", kCentre, Vector2(75, 0), Vector2(180, 56), 44,
                kCardInk, Text::Alignment::MiddleLeft);
  Text* ads = Label(scene, t, name + "Video", "\xE2\x96\xB6 FREE", kBottom, Vector2(0, 6), Vector2(size.x, 56), 44, kVideo);
  // With the labels ignoring raycasts, a press anywhere on the card reaches the card button.
  for (Text* label : {level, second, price, ads}) label->raycastTarget = false;
  // The four arrays are indexed by the same row value, so DataManager can change a row's look
  // without knowing how it is built.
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
}  // namespace ScreenPrefabs
