#include "scene/menu_pilot.hpp"

#include "game/game_manager.hpp"
#include "meta/data_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"

Vector2 ScreenCenterOf(const RectTransform* rect) {
  if (!rect) return Vector2(0.0f);
  Vector3 corners[4];
  rect->GetWorldCorners(corners);
  return Vector2((corners[0] + corners[2]) * 0.5f);
}

namespace {
bool Showing(const Button* b) { return b && b->gameObject()->activeInHierarchy() && b->IsInteractable(); }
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

void MenuPilot::FixedUpdate() {
  if (releaseIn_ >= 0) {
    if (releaseIn_-- == 0) Input::PointerUp(tapAt_);
    return;
  }
  if (TryUpgrade()) return;

  Button* lead = nullptr;
  for (Button* b : buttons)
    if (Showing(b)) lead = b;
  Button* video = nullptr;
  for (Button* b : videoButtons)
    if (Showing(b)) video = b;
  const bool onScreen = lead || video;
  if (onScreen && !onScreen_) tryVideo_ = (screensSeen_++ % 2) == 1;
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
  if (shown == video) tryVideo_ = false;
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
