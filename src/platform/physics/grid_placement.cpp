#include "platform/physics/grid_placement.hpp"

namespace {
constexpr float kBoundsMargin = 0.01f;  // grid boxes reach this far past their volumes

TriggerGrid::Box BoundsOf(const ShapeGeometry& g) {
  Vector3 half(0.0f);
  switch (g.kind) {
    case ShapeGeometry::Kind::Box:
      for (int k = 0; k < 3; ++k) half += glm::abs(g.axes[k]) * g.halfExtents[k];
      break;
    case ShapeGeometry::Kind::Sphere:
      half = Vector3(g.radius);
      break;
    case ShapeGeometry::Kind::Capsule:
      half = glm::abs(g.axes[g.axis]) * g.halfSegment + Vector3(g.radius);
      break;
  }
  // A little wider than the volume: a box that only grazes another must still reach the
  // exact test, whatever the rounding of these sums.
  half += Vector3(kBoundsMargin);
  return {g.center - half, g.center + half};
}
}  // namespace

void PhysicsWorld::Impl::GridPlacement::PlaceVolume(Impl& w, Collider* c, const ShapeGeometry& geometry) {
  const size_t id = static_cast<size_t>(c->id_);
  if (id >= w.shapes.size()) w.shapes.resize(std::max(id + 1, w.shapes.size() * 2));
  w.shapes[id] = geometry;
  TriggerGrid::Filter f;
  f.moving = c->body_ != nullptr;
  f.trigger = c->isTrigger_;
  f.group = c->isTrigger_ ? c->triggerGroup_ : 0;
  f.layerBit = Physics::LayerBit(c->layerCache_);
  f.collidesWith = c->layerCache_ >= 0 && c->layerCache_ < Physics::kLayerCount
                       ? w.settings.collisionMasks[static_cast<size_t>(c->layerCache_)]
                       : 0u;
  w.grid.Place(c->id_, BoundsOf(w.shapes[id]), f);
}

void PhysicsWorld::Impl::GridPlacement::FindTriggerPairs(Impl& w) {
  w.grid.ForEachPair([&w](int a, int b) {
    const Collider* ca = w.colliders[static_cast<size_t>(a)];
    const Collider* cb = w.colliders[static_cast<size_t>(b)];
    if (ca->body_ && ca->body_ == cb->body_) return;  // parts of one body never meet
    if (a > b) std::swap(a, b);
    if (ShapeTests::Overlap(w.shapes[static_cast<size_t>(a)], w.shapes[static_cast<size_t>(b)]))
      w.pairs.AddTrigger(a, b);
  });
}
