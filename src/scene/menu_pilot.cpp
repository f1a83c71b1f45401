#include "scene/menu_pilot.hpp"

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

void MenuPilot::FixedUpdate() {
  if (releaseIn_ >= 0) {
    if (releaseIn_-- == 0) Input::PointerUp(tapAt_);
    return;
  }
  Button* shown = nullptr;
  for (Button* b : buttons)
    if (b && b->gameObject()->activeInHierarchy() && b->IsInteractable()) shown = b;
  if (shown != waitingOn_) {
    waitingOn_ = shown;
    shownFor_ = 0.0f;
    return;
  }
  if (!shown) return;
  shownFor_ += Time::fixedDeltaTime;
  if (shownFor_ < readSeconds) return;
  tapAt_ = ScreenCenterOf(shown->gameObject()->GetComponent<RectTransform>());
  Input::PointerDown(tapAt_);
  releaseIn_ = 2;
  shownFor_ = 0.0f;
}
