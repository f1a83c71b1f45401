#pragma once
// The grid path: every collider's bounds in the trigger grid, and the trigger pairs found there.
// On the Bullet path these do nothing.
#include "platform/physics/physics_world_impl.hpp"

struct PhysicsWorld::Impl::GridPlacement {
  /// Puts the collider's current volume in the grid.
  static void Place(Impl& w, Collider* c) {
    if (!w.useGrid) return;
    const btCollisionObject* frame = FrameOf(c);
    PlaceVolume(w, c, frame ? Geometry(c, frame->getWorldTransform()) : c->dims_);
  }
  /// The same, for a standalone collider whose object was just given this pose.
  static void Place(Impl& w, Collider* c, const btTransform& pose) {
    if (w.useGrid) PlaceVolume(w, c, Geometry(c, pose));
  }
  static void PlaceSolids(Impl& w, Rigidbody* rb) {
    if (w.useGrid)
      for (Collider* c : rb->solids_) Place(w, c);
  }
  static void Unplace(Impl& w, Collider* c) {
    if (w.useGrid) w.grid.Remove(c->id_);
  }

  /// Every touching pair with a trigger in it, from the grid, on the poses before the step (as
  /// Bullet's near phase would see them).
  static void FindTriggerPairs(Impl& w);

 private:
  static void PlaceVolume(Impl& w, Collider* c, const ShapeGeometry& geometry);
};
