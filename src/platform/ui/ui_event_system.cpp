/*
 * Finds the widget drawn on top at a screen point and turns a press and release on one button into
 * a click. Press and release both go through ButtonAtScreenPoint, so blocking and interactability
 * are judged again at release. The system's pressed_ and the button's own pressed_ flag must
 * change together, as the steps in EarlyUpdate and CancelPress do.
 */
#include "platform/ui/ui_event_system.hpp"

#include "platform/input/input.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"

namespace {
// Depth first in drawing order, so the last hit is the one drawn on top.
void Raycast(Transform* t, const Vector2& p, GameObject*& hit) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  if (auto* rt = go->GetComponent<RectTransform>()) {
    auto* g = go->GetComponent<Graphic>();
    // A Graphic decides for itself whether it takes presses, even on a button's object; an object
    // without one takes them only if it has a Button.
    bool target = g ? (g->enabled && g->raycastTarget) : (go->GetComponent<Button>() != nullptr);
    if (target && rt->ContainsScreenPoint(p)) hit = go;
    // Nothing under a mask takes presses outside it.
    if (go->GetComponent<RectMask2D>() && !rt->ContainsScreenPoint(p)) return;
  }
  for (Transform* c : t->children()) Raycast(c, p, hit);
}

// One vector is kept so that its storage serves every raycast.
std::vector<Canvas*>& Scratch() {
  static std::vector<Canvas*> v;
  return v;
}
}  // namespace

UIEventSystem::UIEventSystem() { current = this; }

UIEventSystem::~UIEventSystem() {
  // A newer system may have taken over current, and destroying an older one must not clear it.
  if (current == this) current = nullptr;
}

GameObject* UIEventSystem::RaycastScreenPoint(const Vector2& screenPoint) {
  auto& roots = Scratch();
  Canvas::RootsInOrder(roots);
  GameObject* hit = nullptr;
  for (Canvas* c : roots) {
    if (c->renderMode != Canvas::RenderMode::ScreenSpaceOverlay || !c->gameObject()->activeInHierarchy()) continue;
    c->UpdateLayout();
    for (Transform* child : c->transform()->children()) Raycast(child, screenPoint, hit);
  }
  return hit;
}

Button* UIEventSystem::ButtonAtScreenPoint(const Vector2& screenPoint) {
  GameObject* hit = RaycastScreenPoint(screenPoint);
  if (!hit) return nullptr;
  // The hit is often a label or picture inside the button, so the button is looked for upward from
  // it.
  Button* b = hit->GetComponentInParent<Button>();
  return b && b->IsInteractable() ? b : nullptr;
}

bool UIEventSystem::IsPointerOverUI() { return RaycastScreenPoint(Input::mousePosition()) != nullptr; }

void UIEventSystem::CancelPress() {
  if (pressed_) pressed_->pressed_ = false;
  pressed_ = nullptr;
}

void UIEventSystem::EarlyUpdate() {
  Canvas::UpdateAllLayouts();
  // A button disabled while held loses its press before the release is read, so that release
  // cannot click it.
  if (pressed_ && !pressed_->IsInteractable()) {
    pressed_->pressed_ = false;
    pressed_ = nullptr;
  }
  if (Input::GetMouseButtonDown(0)) {
    if (pressed_) pressed_->pressed_ = false;
    pressed_ = ButtonAtScreenPoint(Input::mousePosition());
    if (pressed_) pressed_->pressed_ = true;
  }
  if (Input::GetMouseButtonUp(0) && pressed_) {
    Button* b = pressed_;
    b->pressed_ = false;
    // The held state is cleared before Click, so the handlers run with no button held.
    pressed_ = nullptr;
    if (ButtonAtScreenPoint(Input::mousePosition()) == b) b->Click();
  }
}
