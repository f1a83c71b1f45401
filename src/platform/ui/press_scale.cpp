/*
 * Changes the scale only when the pressed state flips, saving the rest scale at each press for the
 * release to restore.
 */
#include "platform/ui/press_scale.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/ui/button.hpp"

void PressScale::Start() { button_ = gameObject()->GetComponent<Button>(); }

void PressScale::Update() {
  const bool held = button_ && button_->isPressed();
  if (held == held_) return;
  held_ = held;
  if (held) {
    restScale_ = transform()->localScale();
    transform()->SetLocalScale(restScale_ * pressedScale);
  } else {
    transform()->SetLocalScale(restScale_);
  }
}

void PressScale::OnDisable() {
  // Restores only during a press; otherwise restScale_ may be out of date or still its default.
  if (held_) transform()->SetLocalScale(restScale_);
  held_ = false;
}
