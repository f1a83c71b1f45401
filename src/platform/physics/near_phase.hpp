#pragma once
// What Bullet's step asks of us and what it leaves behind: which broadphase pairs may touch,
// our exact test for the trigger pairs it finds (the Bullet path), and the solid contacts read
// from its manifolds after the step.
#include "platform/physics/physics_world_impl.hpp"

struct PhysicsWorld::Impl::NearPhase {
  static bool PairAllowed(const Impl& w, const btCollisionObject* o0, const btCollisionObject* o1);
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info);
  /// This step's solid contacts, one per pair, into w.pairs.
  static void CollectContacts(Impl& w);

 private:
  static bool IsTriggerObject(const btCollisionObject* o);
  /// Two triggers of one nonzero group, which never meet.
  static bool SameTriggerGroup(const Collider* a, const Collider* b);
  static void TestTriggerPair(Impl& w, const btCollisionObject* o0, const btCollisionObject* o1);
  static Collider* ColliderOfContact(const btCollisionObject* o, int childIndex);
};
