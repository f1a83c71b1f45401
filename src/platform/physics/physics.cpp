#include "platform/physics/physics.hpp"

#include "platform/physics/physics_world.hpp"

LayerMask Physics::Mask(std::initializer_list<int> layers) {
  LayerMask m = 0;
  for (int l : layers) m |= LayerBit(l);
  return m;
}

void Physics::SetGravity(const Vector3& g) {
  gravity_ = g;
  PhysicsWorld::GravityChanged();
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  if (ignore) {
    layerMasks_[a] &= ~LayerBit(b);
    layerMasks_[b] &= ~LayerBit(a);
  } else {
    layerMasks_[a] |= LayerBit(b);
    layerMasks_[b] |= LayerBit(a);
  }
  PhysicsWorld::LayerMatrixChanged();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) { return (CollisionMask(a) & LayerBit(b)) == 0; }

void Physics::ResetLayerCollisions() {
  for (LayerMask& m : layerMasks_) m = kAllLayers;
  PhysicsWorld::LayerMatrixChanged();
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           LayerMask mask) {
  PhysicsWorld* w = PhysicsWorld::current();
  if (!w) return std::nullopt;
  return w->Raycast(origin, direction, maxDistance, mask, queriesHitTriggers);
}

std::optional<RaycastHit> Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                              float maxDistance, LayerMask mask) {
  PhysicsWorld* w = PhysicsWorld::current();
  if (!w) return std::nullopt;
  return w->SphereCast(origin, radius, direction, maxDistance, mask, queriesHitTriggers);
}
