#pragma once
// The step's trigger and collision events, handed to the behaviours on both sides of each pair.
#include "platform/physics/physics_world_impl.hpp"

struct PhysicsWorld::Impl::EventDispatch {
  /// Sends every event of w.pairs in its order, first to the lower id's side, then to the
  /// other's, and clears them.
  static void Dispatch(Impl& w);

 private:
  static Collider* Live(const Impl& w, int id);
  template <typename Fn>
  static void ForEachBehaviour(Collider* self, Fn&& fn);
  static Vector3 PreStepVelocity(const Collider* c);
};
