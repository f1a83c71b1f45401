#include "platform/physics/world_casts.hpp"

#include <cmath>

// Casts gather candidates with a cheap lower bound on their distance (the ray against each
// collider's bounding sphere), then run the exact test nearest first and stop once no
// remaining candidate can beat the best hit: a wide sphere over the board touches hundreds.

namespace {
constexpr float kQueryLimit = 1.0e5f;  // casts without a length stop this far away
}  // namespace

struct PhysicsWorld::Impl::Casts::QueryCallback : public btBroadphaseRayCallback {
  Impl* impl = nullptr;
  Vector3 origin{0.0f}, direction{0.0f};
  float radius = 0.0f, maxDistance = 0.0f;
  LayerMask mask = 0;
  bool hitTriggers = true;

  // Keeps the collider as a candidate when its layer and kind pass and its bounding sphere
  // lies within reach of the cast.
  void Consider(Collider* c, const ShapeGeometry& g) const {
    if (!(mask & Physics::LayerBit(c->layerCache_))) return;
    if (c->isTrigger_ && !hitTriggers) return;
    float reach = radius + BoundingRadius(g);
    Vector3 m = origin - g.center;
    float b = glm::dot(m, direction);
    float cc = glm::dot(m, m) - reach * reach;
    float bound = 0.0f;
    if (cc > 0.0f) {
      float disc = b * b - cc;
      if (b > 0.0f || disc < 0.0f) return;  // the bounding sphere is missed
      bound = -b - std::sqrt(disc);
    }
    if (bound > maxDistance) return;
    impl->candidates.push_back({bound, c->id_, c, static_cast<uint32_t>(impl->candidateShapes.size())});
    impl->candidateShapes.push_back(g);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    CollidersOf(o, impl->scratchA);
    for (Collider* c : impl->scratchA) Consider(c, Geometry(c, o->getWorldTransform()));
    return true;
  }
};

float PhysicsWorld::Impl::Casts::BoundingRadius(const ShapeGeometry& g) {
  switch (g.kind) {
    case ShapeGeometry::Kind::Box:
      return glm::length(g.halfExtents);
    case ShapeGeometry::Kind::Sphere:
      return g.radius;
    case ShapeGeometry::Kind::Capsule:
      return g.radius + g.halfSegment;
  }
  return 0.0f;
}

std::optional<RaycastHit> PhysicsWorld::Impl::Casts::Cast(Impl& w, const Vector3& origin, float radius,
                                                          const Vector3& direction, float maxDistance,
                                                          LayerMask mask, bool hitTriggers) {
  w.Sync();
  float len = glm::length(direction);
  if (!(len > 1e-12f) || !(maxDistance >= 0.0f) || mask == 0) return std::nullopt;
  QueryCallback cb;
  cb.impl = &w;
  cb.origin = origin;
  cb.direction = direction / len;
  cb.radius = std::max(radius, 0.0f);
  cb.maxDistance = std::min(maxDistance, kQueryLimit);
  cb.mask = mask;
  cb.hitTriggers = hitTriggers;
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + cb.direction * cb.maxDistance);
  btVector3 dir = (to - from);
  dir.normalize();
  for (int k = 0; k < 3; ++k) cb.m_rayDirectionInverse[k] = dir[k] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[k];
  cb.m_signs[0] = cb.m_rayDirectionInverse[0] < 0.0f;
  cb.m_signs[1] = cb.m_rayDirectionInverse[1] < 0.0f;
  cb.m_signs[2] = cb.m_rayDirectionInverse[2] < 0.0f;
  cb.m_lambda_max = dir.dot(to - from);
  btVector3 grow(cb.radius, cb.radius, cb.radius);
  w.candidates.clear();
  w.candidateShapes.clear();
  if (w.useGrid) {
    w.grid.ForEachAlongSegment(origin, origin + cb.direction * cb.maxDistance, cb.radius, mask, [&](int id) {
      cb.Consider(w.colliders[static_cast<size_t>(id)], w.shapes[static_cast<size_t>(id)]);
    });
  } else {
    w.broadphase.rayTest(from, to, cb, -grow, grow);
  }
  std::sort(w.candidates.begin(), w.candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.bound < b.bound || (a.bound == b.bound && a.id < b.id);
  });
  std::optional<RaycastHit> best;
  int bestId = -1;
  for (const Candidate& k : w.candidates) {
    float limit = best ? best->distance : cb.maxDistance;
    if (k.bound > limit) break;
    ShapeCastHit h;
    if (!ShapeTests::Cast(w.candidateShapes[k.shape], cb.origin, cb.direction, cb.radius, limit, h))
      continue;
    if (best && (h.distance > best->distance || (h.distance == best->distance && k.id > bestId))) continue;
    bestId = k.id;
    best = RaycastHit{h.point, h.normal, h.distance, k.collider, k.collider->gameObject(), k.collider->body_};
  }
  w.candidates.clear();
  return best;
}
