/*
 * Turns a held pointer, or else the keys, into a direction each frame. The first held frame fixes
 * the origin and shows the widgets, later frames measure the drag from it, and the release frame
 * hides them and already reads the keys.
 */
#include "platform/ui/joystick.hpp"

#include "platform/input/input.hpp"
#include "platform/input/play_input.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

void Joystick::ShowWidgets(bool shown) {
  if (background) background->gameObject()->SetActive(shown);
}

void Joystick::Update() {
  RectTransform* rect = gameObject()->GetComponent<RectTransform>();
  Canvas* canvas = rect ? rect->canvas() : nullptr;
  auto toCanvas = [canvas](const Vector2& screen) { return canvas ? canvas->ScreenToCanvasPoint(screen) : screen; };

  if (Input::GetMouseButton()) {
    const Vector2 at = toCanvas(Input::mousePosition());
    if (!dragging_) {
      dragging_ = true;
      origin_ = at;
      if (background) background->SetAnchoredPosition(origin_);
      ShowWidgets(true);
    }
    Vector2 offset = (at - origin_) / radius;
    const float length = glm::length(offset);
    // Caps the length but keeps the angle: at radius 140 a drag of (210, 0) gives 1.5, cut to (1,
    // 0), so the knob stops 140 units out.
    if (length > 1.0f) offset /= length;
    direction_ = offset;
    if (handle) handle->SetAnchoredPosition(offset * radius);
    return;
  }
  if (dragging_) {
    dragging_ = false;
    ShowWidgets(false);
  }
  // The developer keys rest while the joystick is shown, so W A S D always steer here.
  direction_ = PlayInput::Direction(true);
}

void Joystick::OnDisable() {
  // Clears a drag cut short, so the next enable starts from a new origin.
  dragging_ = false;
  direction_ = Vector2(0.0f);
  ShowWidgets(false);
}
