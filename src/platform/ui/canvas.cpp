/*
 * Works out how large a canvas unit is on the screen and lays out each root canvas's tree from the
 * top down. A screen root is first centred and scaled to pixels; then the walk hands each widget
 * its parent's rectangle and size, so parents must be synced before their children. Nested
 * canvases are laid out as part of their root's tree.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/camera.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/rect_transform.hpp"

Canvas::Canvas() : serial_(nextSerial_++) {}

Canvas::~Canvas() = default;

float Canvas::scaleFactor() const {
  if (renderMode == RenderMode::WorldSpace) return 1.0f;
  // Sizes are held to at least 1 so that a zero-sized window gives neither a zero scale, which
  // canvasSize divides by, nor the logarithm of zero.
  float sw = static_cast<float>(std::max(1, Screen::width)), sh = static_cast<float>(std::max(1, Screen::height));
  float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
  // A 1920 x 1080 window on the 1080 x 1920 reference takes min(1.78, 0.5625), so the full height
  // fits and the canvas is about 3413 units wide.
  if (screenMatch == ScreenMatch::Expand) return std::min(sw / rw, sh / rh);
  float m = Mathf::Clamp01(matchWidthOrHeight);
  // Blending logarithms treats doubling and halving as equal: ratios 2 and 0.5 at m = 0.5 give
  // scale 1, where a plain average would give 1.25.
  float logScale = Mathf::LerpUnclamped(std::log2(sw / rw), std::log2(sh / rh), m);
  return std::exp2(logScale);
}

Vector2 Canvas::canvasSize() const {
  float s = scaleFactor();
  return {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
}

bool Canvas::isRootCanvas() const {
  if (!gameObject()) return false;
  for (const Transform* t = transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::SyncTree(Transform* t, const RectTransform* parent, const Vector2& parentSize) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  auto* rt = go->GetComponent<RectTransform>();
  // An object without a RectTransform doesn't stop the walk; its children get a null parent and
  // zero size.
  const Vector2 size = rt ? rt->SyncBelow(parent, parentSize) : Vector2(0.0f);
  for (Transform* c : t->children()) SyncTree(c, rt, size);
}

void Canvas::UpdateLayout() {
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  if (renderMode == RenderMode::ScreenSpaceOverlay && isRootCanvas()) {
    // The root of a screen canvas is its own screen placement: centred, scaled to pixels.
    Transform* t = transform();
    float s = scaleFactor();
    Vector3 pos(Screen::width * 0.5f, Screen::height * 0.5f, 0.0f);
    Vector3 scale(s);
    // The parent's scale is divided out so the canvas still ends up at s: 0.5625 under a parent
    // scaled by 2 becomes 0.28125. The floor avoids dividing by zero.
    if (const Transform* p = t->parent()) scale /= glm::max(p->lossyScale(), Vector3(1e-6f));
    // Each part is written only when it differs, so a canvas already in place leaves its Transform
    // alone.
    if (glm::length(t->position() - pos) > 1e-4f) t->SetPosition(pos);
    if (t->localScale() != scale) t->SetLocalScale(scale);
    if (t->rotation() != Quat::identity) t->SetRotation(Quat::identity);
  }
  const RectTransform* root = gameObject()->GetComponent<RectTransform>();
  const Vector2 rootSize = root ? root->size() : Vector2(0.0f);
  for (Transform* c : transform()->children()) SyncTree(c, root, rootSize);
}

void Canvas::RootsInOrder(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : All())
    if (c->isRootCanvas()) out.push_back(c);
  // Serials differ between canvases, so equal sorting orders still give one fixed order although
  // std::sort is not stable.
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->serial_ < b->serial_;
  });
}

void Canvas::UpdateAllLayouts() {
  const std::vector<Canvas*>& all = All();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i]->isRootCanvas()) all[i]->UpdateLayout();
}

Canvas* Canvas::Create(Scene& scene, std::string name, RenderMode mode) {
  GameObject* go = scene.CreateGameObject(std::move(name));
  // UpdateLayout passes this rectangle's size to the children; without it they would be laid out
  // in a zero-sized parent.
  go->AddComponent<RectTransform>();
  Canvas* c = go->AddComponent<Canvas>();
  c->renderMode = mode;
  return c;
}
