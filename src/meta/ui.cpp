#include "meta/ui.hpp"

#include <algorithm>
#include <cstdlib>

#include "battle/canon_dice_game.hpp"
#include "game/developer_keys.hpp"
#include "game/game_manager.hpp"
#include "game/null_safe.hpp"
#include "meta/data_manager.hpp"
#include "meta/ingredient.hpp"
#include "meta/stored_keys.hpp"
#include "meta/unlock_ingredient.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/store/player_prefs.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_snap.hpp"
#include "platform/ui/text.hpp"

namespace {
// The turret skins the level complete screen's progress grants, in the order it grants them;
// the block skins no operation grants at all.
constexpr int kReservedSkins[] = {2, 3, 5, 6, 8, 9};
constexpr int kReservedBlocks[] = {5, 6, 7};

// Null while there is no game manager or battle, so callers test it before use.
CanonDiceGame* Battle() { return GameManager::Instance ? GameManager::Instance->canonDiceGame : nullptr; }

// W A S D walk the pixel-art carrier: steering with D must not erase the store.
bool CarrierWalks() {
  const CanonDiceGame* battle = Battle();
  return battle && battle->pixelArt && battle->pixelArt->isPlaying();
}
}  // namespace

Keys::ShopKeys UI::keys() const { return {nameItem}; }
int UI::LastIngredient() const { return keys().last().Get(); }
void UI::SetLastIngredient(int number) { keys().last().Set(number); }
int UI::CurrentSkinPlayer() const { return keys().current().Get(); }
void UI::SetCurrentSkinPlayer(int number) { keys().current().Set(number); }
void UI::SetIngredient(int number) { keys().item(number).Set(1); }
int UI::GetIngredientNumber(int number) const { return keys().item(number).Get(); }

std::string UI::LockNote(int number) const {
  if (!IsReserved(number)) return "";
  // The turret bar of the level complete screen grants the reserved turrets; nothing grants the
  // reserved blocks yet.
  return nameItem == "skin" ? "LEVEL\nREWARD" : "COMING\nSOON";
}

// Reserved only keeps an item out of the draw. It can still become owned through SetIngredient, so
// the two states may overlap.
bool UI::IsReserved(int number) const {
  if (nameItem == "skin") return std::find(std::begin(kReservedSkins), std::end(kReservedSkins), number) != std::end(kReservedSkins);
  if (nameItem == "block")
    return std::find(std::begin(kReservedBlocks), std::end(kReservedBlocks), number) != std::end(kReservedBlocks);
  return false;
}

void UI::OnStart() {
  if (keys().firstInit().Get() == 0) {
    keys().firstInit().Set(1);
    SetLastIngredient(-1);
  }
  GenerateIngredientFromData();
  UnlockIngredientBase();
  UpdateShop();
  int current = CurrentSkinPlayer();
  if (current < 0 || current >= itemCount()) {
    // A stored choice that names no item (a damaged or older save) wears item 0 instead.
    const std::string what = nameItem == "skin" ? "turret skin" : "block skin";
    Log::Warning("the stored " + what + " choice " + std::to_string(current) + " is not in the shop; " + what +
                 " 0 is worn instead");
    current = 0;
    SetCurrentSkinPlayer(current);
  }
  SelectSkinPlayer(current);
  if (pageView_Ingredient) pageView_Ingredient->GoToScreen(current / kItemsPerPage, true);
}

void UI::GenerateIngredientFromData() {
  Scene* scene = gameObject()->scene();
  Transform* page = nullptr;
  for (int id = 0; id < itemCount(); ++id) {
    if (id % kItemsPerPage == 0) {
      if (pageIngredientPrefab) page = scene->Instantiate(pageIngredientPrefab, pageIngredientParent)->transform();
      if (dotPrefab && paginationIngredientParent) {
        GameObject* dot = scene->Instantiate(dotPrefab, paginationIngredientParent);
        if (pageView_Ingredient)
          if (auto* img = dot->GetComponent<Image>()) pageView_Ingredient->dots.push_back(img);
        // A dot takes the view to its page: a swipe was the only way there, and no way at all
        // for the keys.
        if (auto* button = dot->GetComponent<Button>(); button && pageView_Ingredient) {
          ScrollSnap* view = pageView_Ingredient;
          const int pageIndex = static_cast<int>(view->dots.size()) - 1;
          button->onClick = [view, pageIndex] { view->GoToScreen(pageIndex); };
        }
      }
    }
    if (!ingredientPrefab || !page || page->childCount() == 0) continue;
    GameObject* go = scene->Instantiate(ingredientPrefab, page->GetChild(0));
    auto* item = go->GetComponent<Ingredient>();
    if (!item) continue;
    item->Init(id, listData[static_cast<size_t>(id)], this);
    SetText(item->lockNote, LockNote(id));
    listItem.push_back(item);
  }
}

void UI::UnlockIngredientBase() { SetIngredient(0); }

void UI::UpdateShop() {
  for (Ingredient* item : listItem) item->UpdateIngredient();
}

// Marks the item in the shop, stores the choice and dresses the battle in it. The number is stored
// as given; only the header icon checks its range.
void UI::SelectSkinPlayer(int number) {
  Log::Info(nameItem + " select " + std::to_string(number));
  for (Ingredient* item : listItem) item->UpdateSelect(number);
  SetCurrentSkinPlayer(number);
  CanonDiceGame* battle = Battle();
  if (nameItem == "skin") {
    if (headerImage && number >= 0 && number < itemCount()) headerImage->sprite = listData[static_cast<size_t>(number)];
    if (battle) battle->UpdateTurretPlayer(number);
  } else {
    if (battle) battle->UpdateBlockSkin(number);
  }
}

void UI::OnClick_UnlockCoin() {
  if (btnBuyCoinAnimator) btnBuyCoinAnimator->SetTrigger("Bubble");
  // Availability is tested before any coins are taken, so a shop with nothing left to draw costs
  // nothing. A balance of exactly 300 is enough.
  if (!CanUnlock() || DataManager::Coin() < kUnlockPrice) return;
  Log::Info("unlock random ingredient _ COIN");
  DataManager::AddCoin(-kUnlockPrice, nameItem == "skin" ? "turret_unlock" : "block_unlock");
  UnlockIngredient();
}

bool UI::HasItemsToUnlock() const {
  for (int id = 0; id < itemCount(); ++id)
    if (!IsOwned(id) && !IsReserved(id)) return true;
  return false;
}

bool UI::CanUnlock() {
  if (HasItemsToUnlock()) return true;
  Log::Info("ban da unlock het ingredient");
  return false;
}

void UI::UpdateBuyButton() {
  const bool left = HasItemsToUnlock();
  if (buyButton) buyButton->interactable = left;
  if (buyCaption) {
    buyCaption->text = left ? "UNLOCK 300" : "ALL UNLOCKED";
    // With a price its coin stands after it; without, the caption takes the middle.
    if (RectTransform* r = buyCaption->rectTransform()) r->SetAnchoredPosition(Vector2(left ? -34.0f : 0.0f, 0.0f));
  }
  if (buyCoin) buyCoin->SetActive(left);
}

void UI::UnlockIngredient() {
  // One draw among the items still to be had: the same chance for each as drawing again and
  // again until one fits, and it cannot go on for ever when none is left.
  std::vector<int> candidates;
  for (int id = 0; id < itemCount(); ++id)
    if (!IsOwned(id) && !IsReserved(id)) candidates.push_back(id);
  if (candidates.empty()) return;
  justBuy = true;
  const int number = candidates[static_cast<size_t>(Random::RangeExclusive(0, static_cast<int>(candidates.size())))];
  Log::Info("ingredient  " + std::to_string(number) + "  UNLOCKED");
  SetLastIngredient(number);
  SetIngredient(number);
  AudioService::Play(SoundEffect::Unlock);
  if (number < static_cast<int>(listItem.size())) listItem[static_cast<size_t>(number)]->UpdateIngredient();
  if (unlockIngredientScript) unlockIngredientScript->OnAwake(listData[static_cast<size_t>(number)], this);
  currentPage = pageView_Ingredient ? pageView_Ingredient->CurrentTarget() : 0;
  targetPage = number / kItemsPerPage;
  step = std::abs(currentPage - targetPage);
  isNext = targetPage > currentPage;
  SetCurrentSkinPlayer(number);
  SelectSkinPlayer(CurrentSkinPlayer());
  UpdateBuyButton();
}

void UI::MoveToTargetPage() {
  if (!StartCoroutine(C_MoveToTargetPage())) {
    // A shop that is not shown cannot page; the item is revealed where it stands.
    const int last = LastIngredient();
    if (last >= 0 && last < static_cast<int>(listItem.size())) listItem[static_cast<size_t>(last)]->ShowAnimationOutline(0.0f);
  }
}

Routine UI::C_MoveToTargetPage() {
  const int last = LastIngredient();
  // Stays null for -1 or a number beyond the built items; the paging still runs, but nothing
  // lights up.
  Ingredient* item = last >= 0 && last < static_cast<int>(listItem.size()) ? listItem[static_cast<size_t>(last)] : nullptr;
  if (step == 0) {
    if (item) item->ShowAnimationOutline(0.1f);
    co_return;
  }
  // The view turns one page at a time with a 0.1 s wait after each, so the outline starts only
  // once the last turn has had its wait.
  for (int i = 0; i < step; ++i) {
    if (pageView_Ingredient) {
      if (isNext) pageView_Ingredient->NextScreen();
      else pageView_Ingredient->PreviousScreen();
    }
    co_await Seconds(0.1);
  }
  if (item) item->ShowAnimationOutline(0.2f);
}

void UI::Update() {
  // The tab of the page on show stands out; the other is dimmed.
  if (ingredientTab && pageView_Ingredient)
    if (auto* tab = ingredientTab->GetComponent<Button>()) {
      Transform* page = pageView_Ingredient->transform()->parent();
      const bool shown = page && page->gameObject()->activeSelf();
      tab->normalColor = shown ? Color::white() : Color(0.72f, 0.72f, 0.76f, 1.0f);
      // Items also come from level rewards: the unlock is brought up to date at each showing.
      if (shown && !pageWasShown_) UpdateBuyButton();
      pageWasShown_ = shown;
    }
  if (DeveloperKeys::enabled && Input::GetKeyDown(KeyCode::D) && !CarrierWalks()) {
    PlayerPrefs::DeleteAll();
    Log::Info("the " + nameItem + " shop erased the whole store");
  }
}
