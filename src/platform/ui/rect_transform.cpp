/*
 * Works out a widget's rectangle from its anchors, pivot and size, and keeps its Transform's local
 * position in step. PlaceAt does the writing, and first reads a direct move of the Transform back
 * into anchored_. Setters that affect the position therefore sync twice: before the change, to
 * keep such a move against the old reference point, and after it, to write the new place. Sync
 * finds the parent itself, while SyncBelow is given it by the canvas pass.
 */
#include "platform/ui/rect_transform.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/ui/canvas.hpp"

namespace {
const RectTransform* ParentRect(const Transform* t) {
  const Transform* p = t->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

bool RectTransform::IsCanvasRoot() const {
  const Canvas* c = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr;
  return c && c->isRootCanvas();
}

Vector2 RectTransform::size() const {
  if (IsCanvasRoot()) {
    const Canvas* c = gameObject()->GetComponent<Canvas>();
    if (c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) return c->canvasSize();
    return sizeDelta_;
  }
  const RectTransform* p = gameObject() ? ParentRect(transform()) : nullptr;
  // Recurses up the parents until a root canvas, or an object whose parent has no RectTransform,
  // which counts as zero size.
  Vector2 parentSize = p ? p->size() : Vector2(0.0f);
  // In a parent 1000 wide, anchors 0 and 1 with a sizeDelta of -40 give a width of 960; anchors
  // that meet give sizeDelta alone.
  return sizeDelta_ + (anchorMax_ - anchorMin_) * parentSize;
}

RectTransform::Rect RectTransform::rect() const {
  Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector3 RectTransform::AnchorReference() const {
  const RectTransform* p = ParentRect(transform());
  return p ? AnchorReference(p, p->size()) : Vector3(0.0f);
}

Vector3 RectTransform::AnchorReference(const RectTransform* p, const Vector2& ps) const {
  if (!p) return Vector3(0.0f);
  Vector2 pmin = -p->pivot_ * ps;
  // Measured from the parent's pivot, where its local origin lies. For a parent 1000 wide with
  // pivot 0.5, anchors 0 and 1 and an own pivot of 0.25 give -500 + 1000 * 0.25 = -250.
  Vector2 ref = pmin + ps * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
  return {ref.x, ref.y, 0.0f};
}

void RectTransform::Sync() {
  // A root canvas is not placed by anchors: UpdateLayout positions an overlay one, and a
  // world-space one stays where its Transform is.
  if (!gameObject() || IsCanvasRoot()) return;
  PlaceAt(AnchorReference());
}

Vector2 RectTransform::SyncBelow(const RectTransform* parent, const Vector2& parentSize) {
  // Below a root canvas no widget is a root canvas itself, so its size follows its parent's.
  PlaceAt(AnchorReference(parent, parentSize));
  return sizeDelta_ + (anchorMax_ - anchorMin_) * (parent ? parentSize : Vector2(0.0f));
}

void RectTransform::PlaceAt(const Vector3& ref) {
  Transform* t = transform();
  Vector3 lp = t->localPosition();
  // A position other than the last one written means something moved the Transform: with ref 100
  // and 130 last written, finding 150 makes anchored_ 50. Before the first write there is nothing
  // to compare with, so the layout wins.
  if (written_ && lp != lastWritten_) anchored_ = lp - ref;
  Vector3 want = ref + anchored_;
  if (!written_ || want != lp) t->SetLocalPosition(want);
  lastWritten_ = want;
  written_ = true;
}

void RectTransform::SetAnchorMin(const Vector2& v) {
  Sync();
  anchorMin_ = v;
  Sync();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
  Sync();
  anchorMax_ = v;
  Sync();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  Sync();
}

void RectTransform::SetPivot(const Vector2& v) {
  Sync();
  pivot_ = v;
  Sync();
}

Vector2 RectTransform::anchoredPosition() {
  Sync();
  return {anchored_.x, anchored_.y};
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
  Sync();
  anchored_.x = p.x;
  anchored_.y = p.y;
  Sync();
}

Vector3 RectTransform::anchoredPosition3D() {
  Sync();
  return anchored_;
}

void RectTransform::SetAnchoredPosition3D(const Vector3& p) {
  Sync();
  anchored_ = p;
  Sync();
}

// Needs no sync, since the widget's own position depends on its parent's size and not on this one;
// children pick up the new size at their next sync.
void RectTransform::SetSizeDelta(const Vector2& v) { sizeDelta_ = v; }

void RectTransform::Stretch() {
  Sync();
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  pivot_ = {0.5f, 0.5f};
  sizeDelta_ = {0, 0};
  anchored_ = Vector3(0.0f);
  Sync();
}

void RectTransform::AnchorAt(const Vector2& anchor, const Vector2& position, const Vector2& size) {
  Sync();
  anchorMin_ = anchorMax_ = pivot_ = anchor;
  sizeDelta_ = size;
  // Keeps the depth, which Stretch resets to zero.
  anchored_ = {position.x, position.y, anchored_.z};
  Sync();
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = gameObject() ? transform() : nullptr; t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
  return found;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
  if (!gameObject()) return false;
  // Going into local space undoes scale and rotation, so a plain upright rectangle test is enough;
  // points on the edge count as inside.
  Vector3 local = transform()->InverseTransformPoint(Vector3(screenPoint, 0.0f));
  return rect().Contains({local.x, local.y});
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  Rect r = rect();
  const Transform* t = transform();
  corners[0] = t->TransformPoint({r.x, r.y, 0});
  corners[1] = t->TransformPoint({r.x, r.y + r.height, 0});
  corners[2] = t->TransformPoint({r.x + r.width, r.y + r.height, 0});
  corners[3] = t->TransformPoint({r.x + r.width, r.y, 0});
}
