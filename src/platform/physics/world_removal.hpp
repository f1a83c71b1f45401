#pragma once
// How colliders and bodies leave the simulation: at once, and without reading a Transform, as a
// component may be destroyed after its Transform during scene teardown.
#include "platform/physics/physics_world_impl.hpp"

struct PhysicsWorld::Impl::Removal {
  /// Takes the collider out of the simulation at once, dropping its pairs without exits.
  static void RemoveCollider(Impl& w, Collider* c);
  /// Takes the body out and stops it; it stays adopted.
  static void RemoveBody(Impl& w, Rigidbody* rb);
  /// Takes the body's Bullet object out of Bullet's world and its solids out of the grid.
  static void RemoveBodyFromWorld(Impl& w, Rigidbody* rb);
  /// Removes the component and forgets it (it is going away).
  static void ForgetCollider(Impl& w, Collider* c);
  static void ForgetBody(Impl& w, Rigidbody* rb);
  /// Removes every Bullet object and forgets every component, keeping them alive; with requeue
  /// they wait for the next world.
  static void DetachAll(Impl& w, bool requeue);

 private:
  static void ResetCollider(Collider* c);
  static void ResetBody(Rigidbody* rb);
};
