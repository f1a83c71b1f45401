/*
 * Forwards casts to the current PhysicsWorld, taking from its settings whether triggers count.
 */
#include "platform/physics/physics.hpp"

#include "platform/physics/physics_world.hpp"

LayerMask Physics::Mask(std::initializer_list<int> layers) {
  LayerMask m = 0;
  // Layers 1 and 3 give 2 | 8 = 10; a layer outside 0..31 adds no bit and a repeated one changes
  // nothing.
  for (int l : layers) m |= LayerBit(l);
  return m;
}

Vector3 Physics::gravity() {
  const PhysicsWorld* w = PhysicsWorld::current();
  return w ? w->gravity() : PhysicsWorldSettings{}.gravity;
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           LayerMask mask) {
  // Not const, unlike in gravity(): a cast first syncs the world, which can adopt colliders and
  // rebuild shapes.
  PhysicsWorld* w = PhysicsWorld::current();
  if (!w) return std::nullopt;
  return w->Raycast(origin, direction, maxDistance, mask, w->queriesHitTriggers());
}

std::optional<RaycastHit> Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                              float maxDistance, LayerMask mask) {
  PhysicsWorld* w = PhysicsWorld::current();
  if (!w) return std::nullopt;
  return w->SphereCast(origin, radius, direction, maxDistance, mask, w->queriesHitTriggers());
}
