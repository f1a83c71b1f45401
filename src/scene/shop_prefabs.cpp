#include "scene/shop_prefabs.hpp"

#include <string>

#include "board/face_skins.hpp"
#include "meta/ingredient.hpp"
#include "meta/ui.hpp"
#include "meta/ui_manager.hpp"
#include "meta/unlock_ingredient.hpp"
#include "platform/assets/texture2d.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/sprite.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_snap.hpp"
#include "scene/reward_button_prefabs.hpp"
#include "scene/ui_builder.hpp"
#include "services/rv_block_cash.hpp"
#include "services/rv_turret_cash.hpp"

namespace ShopPrefabs {
namespace {
using namespace UIBuilder;

const Vector2 kCentre(0.5f, 0.5f);
constexpr Color kTile{0.93f, 0.94f, 0.97f, 1.0f};
constexpr Color kLockCover{0.42f, 0.45f, 0.53f, 0.92f};
constexpr Color kOwned{0.46f, 0.49f, 0.57f, 1.0f};
constexpr float kItem = 236.0f;
constexpr float kGap = 266.0f;
constexpr float kPageWidth = 900.0f;
// The grid's top row, and where the dots and the buy button sit under it.
constexpr float kGridTop = 280.0f;

// The outline that flashes round an item when a coin unlock is revealed.
Animator::Clip Flash() {
  // The flash starts at full strength and dies away: at t = 0 alpha is 1 and scale 1.12, at t =
  // 0.5 they are 0.5 and 1.06. From t = 1 alpha is held at 0, so the outline ends invisible.
  return {0.9f, [](Animator& a, float t) {
            if (auto* img = a.gameObject()->GetComponent<Image>()) {
              img->color = Color(Palette::Accent.r, Palette::Accent.g, Palette::Accent.b, t < 1.0f ? 1.0f - t : 0.0f);
              const float s = 1.0f + 0.12f * (1.0f - t);
              a.transform()->SetLocalScale(Vector3(s, s, 1.0f));
            }
          }};
}

// A pill along the bottom of an item: its owned or selected mark.
GameObject* Mark(Scene& scene, Transform* parent, const std::string& name, const std::string& caption, const Color& c) {
  // The pill spans y -102 to -58 and the item's icon -59 to 91, so the mark sits under the
  // picture. It lies over the select button, hence neither pill nor text may catch presses.
  Image* pill = Box(scene, parent, name, kCentre, Vector2(0, -80), Vector2(170, 44), c, 22);
  pill->raycastTarget = false;
  Text* t = Label(scene, pill->transform(), name + "Text", caption, kCentre, Vector2(0.0f), Vector2(170, 44), 28,
                  Palette::Paper);
  t->raycastTarget = false;
  return pill->gameObject();
}

GameObject* MakeItem(Scene& scene, Transform* parent) {
  // Nine to a page, three to a row, in reading order.
  const int k = parent ? parent->childCount() % UI::kItemsPerPage : 0;
  GameObject* root = scene.CreateGameObject("Ingredient", parent);
  root->AddComponent<RectTransform>()->AnchorAt(kCentre, Vector2((k % 3 - 1) * kGap, (1 - k / 3) * kGap), Vector2(kItem));
  auto* item = root->AddComponent<Ingredient>();
  Transform* t = root->transform();

  Image* outline = Box(scene, t, "Outline", kCentre, Vector2(0.0f), Vector2(kItem + 24), Color::clear(), 40);
  outline->raycastTarget = false;
  item->outlineAnimator = outline->gameObject()->AddComponent<Animator>();
  item->outlineAnimator->AddClip("Active", Flash());

  Image* tile = Box(scene, t, "Select", kCentre, Vector2(0.0f), Vector2(kItem), kTile, 34);
  item->btnSelect = tile->gameObject()->AddComponent<Button>();
  item->btnSelect->targetGraphic = tile;
  Image* icon = Box(scene, tile->transform(), "Icon", kCentre, Vector2(0, 16), Vector2(150), Color::white());
  icon->raycastTarget = false;
  icon->preserveAspect = true;
  item->iconImg.push_back(icon);

  item->unlockObject = Mark(scene, t, "Owned", "OWNED", kOwned);
  item->selectObject = Mark(scene, t, "Selected", "IN USE", Palette::Good);
  // The lock covers the item and takes its presses, so a locked item cannot be selected.
  Image* lock = Box(scene, t, "Locked", kCentre, Vector2(0.0f), Vector2(kItem), kLockCover, 34);
  // The mark is the lock's only child: a second one would be captioned "LEVEL" and a number, which
  // read as "unlocks at that level" while UNLOCK buys any item at any level.
  Text* mark = Label(scene, lock->transform(), "LockMark", "?", kCentre, Vector2(0, 30), Vector2(kItem, 110), 96,
                     Palette::Paper);
  mark->raycastTarget = false;
  item->lockNote = Label(scene, mark->transform(), "LockNote", "", kCentre, Vector2(0, -90), Vector2(kItem, 80), 30,
                         Palette::Paper);
  item->lockNote->raycastTarget = false;
  item->lockObject = lock->gameObject();
  return root;
}

GameObject* MakePage(Scene& scene, Transform* parent) {
  GameObject* page = scene.CreateGameObject("PageIngredient", parent);
  // The page takes three rows and the full page width, the same size as the view's content. Its
  // own place among the pages is not set here; each one is made at the centre.
  page->AddComponent<RectTransform>()->AnchorAt(kCentre, Vector2(0.0f), Vector2(kPageWidth, 3 * kGap));
  GameObject* grid = scene.CreateGameObject("Grid", page->transform());
  grid->AddComponent<RectTransform>()->Stretch();
  return page;
}

GameObject* MakeDot(Scene& scene, Transform* parent) {
  // A dot is a button to its page; a clear ring around it makes it easier to hit.
  Image* dot = Box(scene, parent, "Dot", kCentre, Vector2(0.0f), Vector2(26), Color::white(), 13);
  dot->gameObject()->AddComponent<Button>();
  Box(scene, dot->transform(), "DotHit", kCentre, Vector2(0.0f), Vector2(44, 64), Color::clear());
  return dot->gameObject();
}

// A cash video: the shared video button with its lock look, and the coins it pays shown over
// it while they are on their way.
template <typename T>
T* CashVideo(Scene& scene, Transform* parent, const std::string& name, void (T::*press)()) {
  GameObject* group = scene.CreateGameObject(name, parent);
  group->AddComponent<RectTransform>()->Stretch();
  // The component sits on the group rather than on the button, so the button and the coins are
  // siblings under it. The press handler keeps a plain pointer to it, so the component must live
  // as long as the button.
  T* rv = group->AddComponent<T>();
  RewardButtonPrefabs::VideoButton(scene, group->transform(), *rv, name, "+300", Vector2(290, -520), Vector2(300, 130),
                                   [rv, press] { (rv->*press)(); });
  Text* coins = Label(scene, group->transform(), name + "Coins", "+300", kCentre, Vector2(290, -420), Vector2(300, 80), 60,
                      Palette::AccentDark);
  coins->raycastTarget = false;
  rv->gemAnimation = coins->gameObject();
  coins->gameObject()->SetActive(false);
  return rv;
}

// The two buttons BuildShops passes on to its caller; both stay null for a shop that has no page.
struct PageParts {
  Button* buy = nullptr;
  Button* ok = nullptr;
};

PageParts BuildPage(Scene& scene, GameObject* page, UI& shop) {
  Transform* t = page->transform();
  PageParts parts;

  // The paged view: a window the width of a page, its content moving under it.
  GameObject* view = scene.CreateGameObject(page->name + "View", t);
  view->AddComponent<RectTransform>()->AnchorAt(kCentre, Vector2(0, kGridTop - kGap), Vector2(kPageWidth, 3 * kGap + 60));
  GameObject* content = scene.CreateGameObject("Content", view->transform());
  content->AddComponent<RectTransform>()->AnchorAt(kCentre, Vector2(0.0f), Vector2(kPageWidth, 3 * kGap));
  // Pages slide under the view's edges, never past them.
  view->AddComponent<RectMask2D>();
  auto* snap = view->AddComponent<ScrollSnap>();
  snap->content = content->GetComponent<RectTransform>();
  snap->pageWidth = kPageWidth;
  snap->dotOn = Palette::AccentDark;
  snap->dotOff = Color(0.75f, 0.77f, 0.83f, 1.0f);
  GameObject* dots = scene.CreateGameObject("Dots", t);
  dots->AddComponent<RectTransform>()->AnchorAt(kCentre, Vector2(0, kGridTop - 2.5f * kGap - 30), Vector2(400, 40));

  shop.pageView_Ingredient = snap;
  shop.pageIngredientParent = content->transform();
  shop.paginationIngredientParent = dots->transform();
  shop.ingredientPrefab = MakeItem;
  shop.pageIngredientPrefab = MakePage;
  shop.dotPrefab = MakeDot;

  // Buy: 300 coins for a random item not owned yet.
  parts.buy = ButtonWithCaption(scene, t, page->name + "Buy", "UNLOCK 300", kCentre, Vector2(-170, -520),
                                Vector2(500, 130), Palette::Accent, [&shop] { shop.OnClick_UnlockCoin(); });
  // The caption stands a little left of centre, so the price's coin has room after it.
  GameObject* buyCaption = parts.buy->transform()->GetChild(0)->gameObject();
  buyCaption->GetComponent<Text>()->fontSize = 50;
  buyCaption->GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(-34, 0));
  shop.buyCoin = Coin(scene, parts.buy->transform(), page->name + "BuyCoin", kCentre, Vector2(186, 0), 60);
  shop.buyButton = parts.buy;
  shop.buyCaption = buyCaption->GetComponent<Text>();
  shop.btnBuyCoinAnimator = parts.buy->gameObject()->AddComponent<Animator>();
  // Beside it, a rewarded video that pays coins: the turret page's and the block page's own.
  if (shop.nameItem == "skin") CashVideo<RV_TurretCash>(scene, t, page->name + "Cash", &RV_TurretCash::OnClick_TurretCash);
  else CashVideo<RV_BlockCash>(scene, t, page->name + "Cash", &RV_BlockCash::OnClick_BlockCash);

  // The popup with the new item.
  GameObject* popup = Panel(scene, t, page->name + "Popup", Color(0.07f, 0.09f, 0.16f, 0.7f));
  Box(scene, popup->transform(), "PopupCard", kCentre, Vector2(0.0f), Vector2(700, 760), Palette::Paper, 50);
  Label(scene, popup->transform(), "PopupCaption", "NEW SKIN!", kCentre, Vector2(0, 270), Vector2(640, 110), 76,
        Palette::AccentDark);
  Image* icon = Box(scene, popup->transform(), "PopupIcon", kCentre, Vector2(0, 20), Vector2(320), Color::white());
  icon->preserveAspect = true;
  parts.ok = ButtonWithCaption(scene, popup->transform(), "PopupOK", "OK", kCentre, Vector2(0, -270), Vector2(400, 130),
                               Palette::Good, nullptr);
  auto* unlock = popup->AddComponent<UnlockIngredient>();
  unlock->iconImg = icon;
  parts.ok->onClick = [unlock] { unlock->Onclick_OK(); };
  shop.unlockIngredientScript = unlock;
  popup->SetActive(false);
  return parts;
}

std::shared_ptr<Sprite> PlainBlockIcon(const Color& c) {
  constexpr int kSize = FaceSkins::kTileSize * 4;
  auto tex = std::make_shared<Texture2D>(kSize, kSize, c);
  tex->name = "BlockPlain";
  tex->Apply();
  return Sprite::Create(tex, 100.0f);
}
}  // namespace

std::vector<std::shared_ptr<Sprite>> BlockShopIcons() {
  const Color user = Color::FromBytes(255, 204, 41);
  // A face's number is also its index in the list: the plain icon takes 0 and the loop runs from 1
  // up to and including kFaces. Reordering would give items the wrong picture.
  std::vector<std::shared_ptr<Sprite>> icons{PlainBlockIcon(user)};
  for (int face = 1; face <= FaceSkins::kFaces; ++face) icons.push_back(Sprite::Create(FaceSkins::Picture(face, user), 100.0f));
  return icons;
}

ShopButtons BuildShops(Scene& scene, UIManager& ui, const std::array<Button*, 2>& tabs,
                       std::vector<std::shared_ptr<Sprite>> turretIcons, std::vector<std::shared_ptr<Sprite>> blockIcons) {
  ShopButtons out;
  GameObject* pages[2] = {ui.Shop_Skin, ui.Shop_Block};
  const char* names[2] = {"skin", "block"};
  for (int k = 0; k < 2; ++k) {
    // The shop runs on an object of its own that is always there, so its routines go on while
    // its page is hidden.
    auto* shop = scene.CreateGameObject(std::string("Shop_") + names[k] + "_UI")->AddComponent<UI>();
    shop->nameItem = names[k];
    // Only the list chosen for this k is moved from, so the block icons are still intact on the
    // second pass.
    shop->listData = k == 0 ? std::move(turretIcons) : std::move(blockIcons);
    ui.skinblockUI[static_cast<size_t>(k)] = shop;
    if (tabs[static_cast<size_t>(k)]) shop->ingredientTab = tabs[static_cast<size_t>(k)]->gameObject();
    // A shop without a page is still created and registered with its icons and tab; just its
    // controls are left out, and its entries in the result stay null.
    if (!pages[k]) continue;
    PageParts parts = BuildPage(scene, pages[k], *shop);
    out.buy[static_cast<size_t>(k)] = parts.buy;
    out.popupOk[static_cast<size_t>(k)] = parts.ok;
  }
  // The turret page's header shows the skin worn, beside the shop's caption.
  if (ui.skinblockUI[0] && ui.Shop_Skin) {
    Image* header = Box(scene, ui.Shop_Skin->transform(), "ShopHeader", kCentre, Vector2(-350, 610), Vector2(130),
                        Color::white());
    header->raycastTarget = false;
    header->preserveAspect = true;
    ui.skinblockUI[0]->headerImage = header;
  }
  return out;
}

}  // namespace ShopPrefabs
