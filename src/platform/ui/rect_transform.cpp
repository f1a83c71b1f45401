#include "platform/ui/rect_transform.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/ui/canvas.hpp"

void RectTransform::AnchorAt(const Vector2& anchor, const Vector2& position, const Vector2& size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition_ = position;
  sizeDelta_ = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = Vector2(0.0f);
  anchorMax = Vector2(1.0f);
  pivot = Vector2(0.5f);
  sizeDelta_ = Vector2(-(left + right), -(bottom + top));
  anchoredPosition_ = Vector2((left - right) * 0.5f, (bottom - top) * 0.5f);
}

namespace {
const RectTransform* ParentRect(const Transform* t) {
  const Transform* p = t->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}
const Canvas* ParentCanvas(const Transform* t) {
  const Transform* p = t->parent();
  return p ? p->gameObject()->GetComponent<Canvas>() : nullptr;
}
}  // namespace

UIRect RectTransform::LocalRect() const {
  if (auto* canvas = gameObject()->GetComponent<Canvas>()) return canvas->rect();
  UIRect box;
  if (const Canvas* c = ParentCanvas(transform())) box = c->rect();
  else if (const RectTransform* p = ParentRect(transform())) box = p->LocalRect();
  Vector2 psize = box.size();
  Vector2 boxMin = box.min + psize * anchorMin;
  Vector2 boxMax = box.min + psize * anchorMax;
  Vector2 size = (boxMax - boxMin) + sizeDelta_;
  Vector2 pivotPos = boxMin + (boxMax - boxMin) * pivot + anchoredPosition_;
  UIRect r;
  r.min = pivotPos - size * pivot;
  r.max = r.min + size;
  return r;
}

Vector2 RectTransform::ToCanvas(const Vector2& point) const {
  if (gameObject()->GetComponent<Canvas>()) return point;
  UIRect r = LocalRect();
  Vector2 pivotPos = r.min + r.size() * pivot;
  Vector3 ls = transform()->localScale();
  Vector2 q = pivotPos + (point - pivotPos) * Vector2(ls.x, ls.y);
  if (ParentCanvas(transform())) return q;
  if (const RectTransform* p = ParentRect(transform())) return p->ToCanvas(q);
  return q;
}

UIRect RectTransform::canvasRect() const {
  UIRect r = LocalRect();
  Vector2 a = ToCanvas(r.min), b = ToCanvas(r.max);
  return {glm::min(a, b), glm::max(a, b)};
}

Vector2 RectTransform::canvasScale() const {
  Vector2 s(1.0f);
  for (const Transform* t = transform(); t; t = t->parent()) {
    if (t->gameObject()->GetComponent<Canvas>()) break;
    Vector3 ls = t->localScale();
    s *= Vector2(ls.x, ls.y);
  }
  return s;
}
