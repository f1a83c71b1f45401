#include "scene/menu_pilot.hpp"

#include "game/game_manager.hpp"
#include "meta/data_manager.hpp"
#include "meta/ui.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "services/rv_button_claim_gift.hpp"

Vector2 ScreenCenterOf(const RectTransform* rect) {
  if (!rect) return Vector2(0.0f);
  Vector3 corners[4];
  rect->GetWorldCorners(corners);
  return Vector2((corners[0] + corners[2]) * 0.5f);
}

namespace {
bool Showing(const Button* b) { return b && b->gameObject()->activeInHierarchy() && b->IsInteractable(); }
// The panel a widget belongs to: its ancestor right under the canvas.
// The video that opens a gift the bar has filled: a person watches that one whenever it is offered.
bool OpensGift(const Button* b) {
  const Transform* group = b->transform()->parent();
  return group && group->gameObject()->GetComponent<RV_ButtonClaimGift>();
}

const Transform* PanelOf(const Button* b) {
  const Transform* t = b->transform();
  while (t->parent() && t->parent()->parent()) t = t->parent();
  return t;
}
}  // namespace

void MenuPilot::Tap(Button* button) {
  tapAt_ = ScreenCenterOf(button->gameObject()->GetComponent<RectTransform>());
  Input::PointerDown(tapAt_);
  releaseIn_ = 2;
}

bool MenuPilot::TryUpgrade() {
  GameManager* gm = GameManager::Instance;
  DataManager* data = DataManager::Instance;
  // The start button says LOADING for a moment at every set-up: time to look at the upgrades.
  if (!gm || !data || !gm->isLoadingMap || gm->isShowInGameUI) return false;
  // A panel over the menu (the offline earnings) is answered first.
  for (const std::vector<Button*>* list : {&buttons, &videoButtons})
    for (Button* b : *list)
      if (Showing(b)) return false;
  upgradeWait_ -= Time::fixedDeltaTime;
  if (upgradeWait_ > 0.0f) return false;
  const int prices[2] = {data->coinPowerUp, data->coinSpeedUp};
  Button* cheapest = nullptr;
  int best = 0;
  // Dice and earnings pay off in play; the offline row is left alone.
  for (size_t i = 0; i < upgradeButtons.size() && i < 2; ++i) {
    if (!Showing(upgradeButtons[i]) || DataManager::Coin() < prices[i]) continue;
    if (!cheapest || prices[i] < best) {
      cheapest = upgradeButtons[i];
      best = prices[i];
    }
  }
  if (!cheapest) return false;
  Tap(cheapest);
  upgradeWait_ = 0.3f;
  return true;
}

int MenuPilot::BuyablePage(int first) const {
  for (int k = 0; k < 2; ++k) {
    const int page = (first + k) % 2;
    const UI* s = shop.shops[static_cast<size_t>(page)];
    if (!s) continue;
    for (int id = 0; id < s->itemCount(); ++id)
      if (!s->IsOwned(id) && !s->IsReserved(id)) return page;
  }
  return -1;
}

bool MenuPilot::TryShop() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return false;
  if (gm->isLoadingMap && !wasLoading_) {
    ++menusSeen_;
    visited_ = false;
  }
  wasLoading_ = gm->isLoadingMap;
  if (!inShop) {
    // Only while the start button still says LOADING, so the visit never races the start tap.
    if (!gm->isLoadingMap || gm->isShowInGameUI || menusSeen_ % 2 != 1 || visited_ || !Showing(shop.open)) return false;
    if (DataManager::Coin() < UI::kUnlockPrice) return false;
    const int page = BuyablePage(shopPage_);
    if (page < 0) return false;
    shopPage_ = page;
    visited_ = true;
    inShop = true;
    shopStep_ = 1;
    shopWait_ = 0.4f;
    Tap(shop.open);
    return true;
  }
  shopWait_ -= Time::fixedDeltaTime;
  if (shopWait_ > 0.0f) return true;
  shopWait_ = 0.4f;
  const size_t page = static_cast<size_t>(shopPage_);
  switch (shopStep_) {
    case 1:
      ++shopStep_;
      if (Showing(shop.tabs[page])) Tap(shop.tabs[page]);
      return true;
    case 2:
      ++shopStep_;
      if (Showing(shop.buy[page])) Tap(shop.buy[page]);
      return true;
    case 3:
      // The popup shows the new item; its OK pages over to it.
      ++shopStep_;
      shopWait_ = 1.0f;
      if (Showing(shop.ok[page])) Tap(shop.ok[page]);
      return true;
    case 4:
      ++shopStep_;
      if (Showing(shop.close)) Tap(shop.close);
      return true;
    default:
      // The close was let go: the start button is free again.
      inShop = false;
      shopStep_ = 0;
      shopPage_ = 1 - shopPage_;
      return true;
  }
}

void MenuPilot::FixedUpdate() {
  if (releaseIn_ >= 0) {
    if (releaseIn_-- == 0) Input::PointerUp(tapAt_);
    return;
  }
  if (TryShop()) return;
  if (TryUpgrade()) return;

  Button* lead = nullptr;
  for (Button* b : buttons)
    if (Showing(b)) lead = b;
  Button* video = nullptr;
  for (Button* b : videoButtons)
    if (Showing(b)) video = b;
  const bool onScreen = lead || video;
  // A video that filled a bar and brought up, on the same panel, the claim of what it filled:
  // that one is watched too.
  const bool claimAfterVideo = watchedOn_ && video && video != watchedOn_ && PanelOf(video) == PanelOf(watchedOn_);
  // One panel may hand straight on to the next (the level-won reward to the gift): that is a
  // new screen too.
  const Transform* panel = lead ? PanelOf(lead) : video ? PanelOf(video) : nullptr;
  const bool newPanel = onScreen && (!onScreen_ || panel != panel_);
  panel_ = panel;
  if (newPanel) tryVideo_ = claimAfterVideo || (screensSeen_++ % 2) == 1;
  else if (claimAfterVideo) tryVideo_ = true;
  if (video && OpensGift(video) && video != watchedOn_) tryVideo_ = true;
  if (video && video != watchedOn_) watchedOn_ = nullptr;
  onScreen_ = onScreen;

  Button* shown = tryVideo_ && video ? video : lead;
  if (shown != waitingOn_) {
    waitingOn_ = shown;
    shownFor_ = 0.0f;
    return;
  }
  if (!shown) return;
  shownFor_ += Time::fixedDeltaTime;
  if (shownFor_ < readSeconds) return;
  if (shown == video) {
    tryVideo_ = false;
    watchedOn_ = video;
  }
  Tap(shown);
  shownFor_ = 0.0f;
}

void MenuPilot::Update() {
  const float left = advertSecondsLeft ? advertSecondsLeft() : -1.0f;
  if (left < 0.0f) {
    if (videoOpen_ && closeQueued_) Input::QueuePointerUp(ScreenCenterOf(advertClose->rectTransform()));
    videoOpen_ = closeQueued_ = false;
    return;
  }
  if (!videoOpen_) {
    videoOpen_ = true;
    closeEarly_ = videosSeen_++ % 3 == 2;
    closeQueued_ = false;
    videoWatched_ = 0.0f;
  }
  videoWatched_ += Time::unscaledDeltaTime;
  if (!closeEarly_ || !advertClose || videoWatched_ < closeEarlyAfter) return;
  const Vector2 at = ScreenCenterOf(advertClose->rectTransform());
  if (!closeQueued_) Input::QueuePointerDown(at);
  else Input::QueuePointerUp(at);
  closeQueued_ = !closeQueued_;
}
