#include "platform/ui/ui_event_system.hpp"

#include <algorithm>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"

namespace {
struct Hit {
  GameObject* object = nullptr;
};

// Depth first in drawing order; the last target containing the point is on top.
void Walk(GameObject* go, const Vector2& canvasPoint, Hit& hit) {
  if (!go->activeInHierarchy()) return;
  if (auto* rt = go->GetComponent<RectTransform>()) {
    auto* g = go->GetComponent<Graphic>();
    bool target = (g && g->raycastTarget) || go->GetComponent<Button>();
    if (target && rt->canvasRect().Contains(canvasPoint)) hit.object = go;
  }
  for (Transform* c : go->transform()->children()) Walk(c->gameObject(), canvasPoint, hit);
}

GameObject* TopmostAt(Scene& scene, const Vector2& screenPoint) {
  std::vector<Canvas*> canvases;
  for (auto& o : scene.objects())
    if (o->activeInHierarchy())
      if (auto* c = o->GetComponent<Canvas>()) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  Hit hit;
  for (Canvas* c : canvases) {
    Hit h;
    Walk(c->gameObject(), c->ScreenToCanvas(screenPoint), h);
    if (h.object) hit = h;
  }
  return hit.object;
}
}  // namespace

Button* UIEventSystem::ButtonAt(Scene& scene, const Vector2& screenPoint) {
  GameObject* top = TopmostAt(scene, screenPoint);
  if (!top) return nullptr;
  Button* b = top->GetComponentInParent<Button>();
  return b && b->gameObject()->activeInHierarchy() ? b : nullptr;
}

bool UIEventSystem::IsPointerOverUI(Scene& scene, const Vector2& screenPoint) {
  return TopmostAt(scene, screenPoint) != nullptr;
}

void UIEventSystem::EarlyUpdate() {
  Scene* scene = Scene::current;
  if (!scene) return;
  if (Input::GetMouseButtonDown()) pressed_ = ButtonAt(*scene, Input::mousePosition());
  if (Input::GetMouseButtonUp()) {
    Button* released = ButtonAt(*scene, Input::mousePosition());
    if (pressed_ && released == pressed_) pressed_->Click();
    pressed_ = nullptr;
  }
}
