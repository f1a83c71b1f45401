#pragma once
// Raycast and SphereCast: the nearest hit of a ray or a swept sphere among the world's colliders.
#include <optional>

#include "platform/physics/physics_world_impl.hpp"

struct PhysicsWorld::Impl::Casts {
  /// A ray for radius 0. Syncs the world first, so a collider placed this frame can be hit.
  static std::optional<RaycastHit> Cast(Impl& w, const Vector3& origin, float radius, const Vector3& direction,
                                        float maxDistance, LayerMask mask, bool hitTriggers);

 private:
  struct QueryCallback;
  static float BoundingRadius(const ShapeGeometry& g);
};
