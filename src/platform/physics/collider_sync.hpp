#pragma once
// A collider's Bullet shape, built to its world size, and its pose kept up with its Transform:
// as its own object (static colliders and triggers), or as part of its body's shape.
#include "platform/physics/physics_world_impl.hpp"

struct PhysicsWorld::Impl::ColliderSync {
  /// Brings one dirty collider up to date: joins, rebuilds its shape, or moves.
  static void SyncCollider(Impl& w, Collider* c);
  /// Builds the collider's shape at its Transform's current scale.
  static void BuildShape(Impl& w, Collider* c);

 private:
  static void AddStandalone(Impl& w, Collider* c);
};
