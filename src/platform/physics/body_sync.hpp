#pragma once
// A body's Bullet object: its settings, its shape made of its solid colliders, its pose taken
// from its Transform, and after a step a dynamic body's pose written back to its Transform.
#include "platform/physics/physics_world_impl.hpp"

struct PhysicsWorld::Impl::BodySync {
  /// Drag, sleeping thresholds and gravity; takes effect at once.
  static void ApplySettings(Impl& w, Rigidbody* rb);
  /// Gives the body its shape, mass and flags anew and puts it back into Bullet's world.
  static void RebuildBody(Impl& w, Rigidbody* rb);
  /// Moves the body to its Transform (a teleport for a dynamic one).
  static void SyncBody(Impl& w, Rigidbody* rb);
  /// After a step: every awake dynamic body's pose to its Transform, its spin clamped.
  static void WriteBack(Impl& w);
};
