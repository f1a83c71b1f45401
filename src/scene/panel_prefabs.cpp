/*
 * Builds five overlay panels in code: offline earnings, settings, privacy, the world ranking and
 * the shop. A builder creates its panel under `root`, then adds the cards, labels and buttons;
 * where a component runs the panel, it is registered in the UIManager and given the widgets it
 * works with, while `out` carries others to the caller. Presses come back through lambdas that
 * hold raw pointers or references, so the components and the UIManager must outlive the buttons.
 * Creation order matters, since later siblings lie over earlier ones. Settings, privacy, ranking
 * and shop end hidden and wait for other code to show them.
 */
#include "scene/screen_sections.hpp"

#include <filesystem>
#include <string>

#include "board/owner_marks.hpp"
#include "meta/offline_earnings_ui.hpp"
#include "meta/player_result.hpp"
#include "meta/result_ui.hpp"
#include "meta/settings_ui.hpp"
#include "meta/ui_manager.hpp"
#include "platform/assets/content.hpp"
#include "platform/core/log.hpp"
#include "platform/store/player_prefs.hpp"
#include "platform/ui/image.hpp"
#include "scene/screen_art.hpp"
#include "scene/screen_parts.hpp"
#include "services/rv_button_offline_earnings.hpp"

namespace ScreenPrefabs {
using namespace UIBuilder;

namespace {
// The four owners' marks in a square, white on clear.
std::shared_ptr<Texture2D> FourMarks() {
  // Each mark fills an n by n quarter: id % 2 picks the column and 1 - id / 2 the row. Id 1
  // therefore starts at (n, n) and id 2 at (0, 0), with ids 0 and 1 in the half of higher y.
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
}  // namespace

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
  // The offer knows nothing of the panel; these two callbacks carry its outcome back. They hold a
  // raw pointer to the component, so they must not run once the panel is destroyed.
  offer->onClaimReward = [offline] { offline->Claim_Reward(); };
  offer->onNoThanks = [offline] { offline->NoThanks(); };
  return offline;
}

// The component gets the captions it has to reword, while the sound and vibration icons go to the
// caller through `out`. The rows stand 150 apart (190, 40, -110, -260) and are 130 high, which
// leaves 20 between them; taking away the lowest one leaves no hole.
void BuildSettings(Scene& scene, Transform* root, UIManager& ui, Interface& out) {
  GameObject* panel = Panel(scene, root, "SettingsUI", Palette::Shade);
  Transform* t = panel->transform();
  auto* settings = panel->AddComponent<SettingsUI>();
  ui.settingsUI = settings;
  Box(scene, t, "SettingsCard", kCentre, Vector2(0, 0), Vector2(820, 920), Palette::Paper, 60);
  Label(scene, t, "SettingsCaption", "SETTINGS", kCentre, Vector2(0, 350), Vector2(700, 110), 84, kCardInk);
  // Each switch: its button, with an icon at the left that shows the state.
  auto switchButton = [&](const char* name, float y, std::function<void()> onClick, Image*& icon) {
    // `name` serves as the caption and as the stem of the object names: "Sound" gives
    // "SoundButton" and "SoundIcon". `icon` is a reference to the caller's pointer, filled in
    // before the button is returned. The lambda captures locals by reference, so it must not be
    // kept beyond this function.
    Button* b = ButtonWithCaption(scene, t, std::string(name) + "Button", name, kCentre, Vector2(0, y),
                                  Vector2(680, 130), Palette::Accent, std::move(onClick));
    // The caption keeps clear of the icon.
    RectTransform* caption = Caption(b)->rectTransform();
    caption->SetSizeDelta(Vector2(560, 130));
    caption->SetAnchoredPosition(Vector2(55, 0));
    GameObject* go = scene.CreateGameObject(std::string(name) + "Icon", b->transform());
    go->AddComponent<RectTransform>()->AnchorAt(Vector2(0.0f, 0.5f), Vector2(30, 0), Vector2(90, 90));
    icon = go->AddComponent<Image>();
    // The icon takes no presses itself, so it cannot block the button it lies on.
    icon->raycastTarget = false;
    return b;
  };
  Button* sound = switchButton("Sound", 190, [settings] { settings->OnClick_Sound(); }, out.soundIcon);
  settings->soundButton = sound;
  settings->soundCaption = Caption(sound);
  // This icon stays local because its picture is set once below and is not handed out through
  // `out`.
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

// No component or UIManager field stands behind this page: the caller gets the object to show it
// with, and the close button hides it directly.
GameObject* BuildPrivacyPage(Scene& scene, Transform* root) {
  GameObject* page = Panel(scene, root, "PrivacyPage", Palette::Shade);
  Transform* t = page->transform();
  Box(scene, t, "PrivacyCard", kCentre, Vector2(0, 0), Vector2(900, 1200), Palette::Paper, 60);
  Label(scene, t, "PrivacyCaption", "PRIVACY", kCentre, Vector2(0, 480), Vector2(800, 110), 84, kCardInk);
  // The file is named where it is, so a player who wants to start over can find it.
  const std::string& stored = PlayerPrefs::store().path();
  std::error_code error;
  // Passing `error` keeps absolute() from throwing; on failure it returns an empty path, and the
  // text falls back to the general wording, as it does for an empty store path. Normalising works
  // on the text alone: "/home/a/x/../progress.sqlite3" becomes "/home/a/progress.sqlite3".
  const std::string file = stored.empty() ? "" : std::filesystem::absolute(stored, error).lexically_normal().string();
  Text* text = Label(scene, t, "PrivacyText",
        "Cubefront keeps your progress, coins and settings in one file on this computer. "
        "It sends nothing anywhere: there is no account, no tracking and no advertising network.\n\n"
        "To start over, delete the file " +
            (file.empty() ? std::string("progress.sqlite3 in the game's data folder") : file) + ".",
        kCentre, Vector2(0, 40), Vector2(780, 760), 42, kCardInk, Text::Alignment::UpperLeft, false);
  text->breakLongWords = true;  // the path is one long word on any home folder of ordinary length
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
  // Makes both kinds of row; `own` adds the coloured back and the flag, so flagImage is not set on
  // list rows. A copy of this lambda stays in the ResultUI after the function returns, so it may
  // capture the scene but no local by reference. A row starts at offset 0 of its parent and has to
  // be given its place in the list afterwards.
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
    // Measured from the row's left edge, the flag covers 36 to 108, the rank 130 to 370 and the
    // name 390 to 880 of the 900 units.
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
  // Being a child of the viewport, this row stays beneath the header and footer although it is
  // made after them; coming after the list there, it lies over the list's rows.
  result->myResult = makeRow(viewport->transform(), "OwnRow", true);
  ButtonWithCaption(scene, t, "RankingNext", "CONTINUE", kBottom, Vector2(0, 50), Vector2(520, 140), Palette::Good,
                    [result] { result->OnClick_NextLevel(); })->cancel = true;

  // One more than kOwnFlag, so that kOwnFlag itself is a valid index, the last one.
  result->flagArray = ScreenArt::MakeFlags(ResultUI::kOwnFlag + 1);
  std::string error;
  const std::string path = Content::Path("config/rank_names.txt");
  // A file that cannot be read does not stop the build: nameText is left as it was and the reason
  // is logged.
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
  // Page 0 belongs to shopTabs[0] and page 1 to shopTabs[1]. Both are left empty here, and the
  // conditional picks which UIManager field receives the page.
  for (int page = 0; page < 2; ++page) {
    GameObject* go = scene.CreateGameObject(page == 0 ? "Shop_Skin" : "Shop_Block", t);
    go->AddComponent<RectTransform>()->Stretch();
    (page == 0 ? ui.Shop_Skin : ui.Shop_Block) = go;
  }
  // Made last, this button would lie over the pages. Card, caption and tabs hold sibling indexes 0
  // to 3 and the pages 4 and 5, so moving it from 6 to 4 pushes the pages to 5 and 6. Anything new
  // added before the pages changes that number.
  out.shopClose = ButtonWithCaption(scene, t, "ShopClose", "CLOSE", kCentre, Vector2(0, -655), Vector2(420, 100),
                                    Palette::Good, [&ui] { ui.OnClick_CloseShop(); });
  out.shopClose->cancel = true;
  // The pages' popups sit over the close button: the shop closes once the new item is seen.
  out.shopClose->transform()->SetSiblingIndex(4);
  shop->SetActive(false);
}
}  // namespace ScreenPrefabs
