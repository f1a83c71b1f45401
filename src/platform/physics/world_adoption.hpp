#pragma once
// How colliders and bodies made before a world saw them join it.
#include <vector>

#include "platform/physics/physics_world_impl.hpp"

struct PhysicsWorld::Impl::Adoption {
  /// Components waiting for a world, in creation order (they cannot see their GameObject in
  /// their constructor). They outlive every world.
  static std::vector<Collider*>& PendingColliders();
  static std::vector<Rigidbody*>& PendingBodies();

  /// Adopts every waiting component that has its GameObject by now; the rest wait on.
  static void AdoptPending(Impl& w);

 private:
  static void Watch(Transform* t, bool& watching);
  static void AdoptBody(Impl& w, Rigidbody* rb);
  static void AdoptCollider(Impl& w, Collider* c);
};
