#include "platform/ui/joystick.hpp"

#include "platform/input/input.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

Vector2 Joystick::KeyDirection() const {
  auto held = [](KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b); };
  Vector2 d(0.0f);
  if (held(KeyCode::RightArrow, KeyCode::D)) d.x += 1.0f;
  if (held(KeyCode::LeftArrow, KeyCode::A)) d.x -= 1.0f;
  if (held(KeyCode::UpArrow, KeyCode::W)) d.y += 1.0f;
  if (held(KeyCode::DownArrow, KeyCode::S)) d.y -= 1.0f;
  const float length = glm::length(d);
  return length > 1.0f ? d / length : d;
}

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
    if (length > 1.0f) offset /= length;
    direction_ = offset;
    if (handle) handle->SetAnchoredPosition(offset * radius);
    return;
  }
  if (dragging_) {
    dragging_ = false;
    ShowWidgets(false);
  }
  direction_ = KeyDirection();
}

void Joystick::OnDisable() {
  dragging_ = false;
  direction_ = Vector2(0.0f);
  ShowWidgets(false);
}
