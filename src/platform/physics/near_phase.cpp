/*
 * Decides which object pairs Bullet may process, sends those with a trigger object to an exact
 * overlap test, and reduces the contact manifolds to touching pairs of solids. PairAllowed screens
 * whole objects in the broadphase, then NearCallback picks the route for each pair that passed.
 * CollectContacts has to run after the simulation step, as it reads the manifolds left by it. Both
 * routes end in w.pairs, keyed by collider ids.
 */
#include "platform/physics/near_phase.hpp"

namespace {
constexpr float kContactTouch = 0.01f;  // a solid contact closer than this counts as touching
}  // namespace

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  return NearPhase::PairAllowed(*impl, static_cast<btCollisionObject*>(p0->m_clientObject),
                                static_cast<btCollisionObject*>(p1->m_clientObject));
}

// Group 0 means ungrouped, so two triggers with 0 can still meet. A null side, as PairAllowed
// passes for a body's object, gives false.
bool PhysicsWorld::Impl::NearPhase::SameTriggerGroup(const Collider* a, const Collider* b) {
  return a && b && a->isTrigger_ && b->isTrigger_ && a->triggerGroup_ != 0 && a->triggerGroup_ == b->triggerGroup_;
}

bool PhysicsWorld::Impl::NearPhase::PairAllowed(const Impl& w, const btCollisionObject* o0,
                                                const btCollisionObject* o1) {
  struct Side {
    int layer = 0;
    bool moving = false, dynamic = false, trigger = false, hasShape = true;
    const Rigidbody* rb = nullptr;
    const Collider* collider = nullptr;  // when the object is a collider's own
  } s[2];
  const btCollisionObject* objs[2] = {o0, o1};
  for (int i = 0; i < 2; ++i) {
    if (Collider* c = AsCollider(objs[i])) {
      s[i].collider = c;
      s[i].layer = c->layerCache_;
      s[i].moving = c->body_ != nullptr;
      s[i].trigger = c->isTrigger_;
      s[i].rb = c->body_;
    } else if (Rigidbody* rb = AsBody(objs[i])) {
      s[i].layer = rb->layerCache_;
      s[i].moving = true;
      s[i].dynamic = !rb->isKinematic_;
      // A body with no solid colliders has nothing to touch with, so its pairs are dropped below.
      s[i].hasShape = !rb->solids_.empty();
      s[i].rb = rb;
    } else {
      return false;
    }
  }
  if (!s[0].hasShape || !s[1].hasShape) return false;
  if (SameTriggerGroup(s[0].collider, s[1].collider)) return false;
  if (s[0].rb && s[0].rb == s[1].rb) return false;  // parts of one body never meet
  if (!s[0].moving && !s[1].moving) return false;   // static against static never reports
  bool triggerPair = s[0].trigger || s[1].trigger;
  // Two solids need a dynamic side, so kinematic against static or kinematic is dropped. A trigger
  // pair needs just one moving side, which the check above ensured.
  if (!triggerPair && !s[0].dynamic && !s[1].dynamic) return false;
  return w.LayersCollide(s[0].layer, s[1].layer);
}

bool PhysicsWorld::Impl::NearPhase::IsTriggerObject(const btCollisionObject* o) {
  Collider* c = AsCollider(o);
  return c && c->isTrigger_;
}

void PhysicsWorld::Impl::NearPhase::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d,
                                                 const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (IsTriggerObject(o0) || IsTriggerObject(o1)) {
    // The callback is a plain function pointer without a world of its own, so it reaches the world
    // through the dispatcher that calls it.
    TestTriggerPair(*static_cast<Dispatcher&>(d).impl, o0, o1);
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, d, info);
}

void PhysicsWorld::Impl::NearPhase::TestTriggerPair(Impl& w, const btCollisionObject* o0,
                                                    const btCollisionObject* o1) {
  // A body's object can stand for several solids, so both sides are opened into collider lists and
  // each combination is tested by itself.
  CollidersOf(o0, w.scratchA);
  CollidersOf(o1, w.scratchB);
  for (Collider* a : w.scratchA) {
    for (Collider* b : w.scratchB) {
      if (!a->isTrigger_ && !b->isTrigger_) continue;
      if (SameTriggerGroup(a, b)) continue;
      // Here each collider's own layer counts, while PairAllowed took the body's layer for all of
      // its solids.
      if (!w.LayersCollide(a->layerCache_, b->layerCache_)) continue;
      if (ShapeTests::Overlap(Geometry(a, o0->getWorldTransform()), Geometry(b, o1->getWorldTransform())))
        w.pairs.AddTrigger(a->id_, b->id_);
    }
  }
}

Collider* PhysicsWorld::Impl::NearPhase::ColliderOfContact(const btCollisionObject* o, int childIndex) {
  if (Collider* c = AsCollider(o)) return c;
  Rigidbody* rb = AsBody(o);
  if (!rb || rb->solids_.empty()) return nullptr;
  // The contact's index names a child of the compound, so solids_ must keep the order of the
  // compound's children. Without a compound, or with an index out of range such as -1, the first
  // solid stands for the body.
  if (rb->compound_ && childIndex >= 0 && childIndex < static_cast<int>(rb->solids_.size()))
    return rb->solids_[childIndex];
  return rb->solids_[0];
}

void PhysicsWorld::Impl::NearPhase::CollectContacts(Impl& w) {
  w.pairs.BeginContacts();
  int n = w.dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
    int np = m->getNumContacts();
    // Bullet can keep a manifold for a pair whose bounds overlap while it holds no contact point.
    if (np == 0) continue;
    int deepest = 0;
    // Distance is negative under penetration, so the smallest is the deepest: of 0.004, -0.02 and
    // -0.01 the second wins.
    for (int k = 1; k < np; ++k)
      if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
    const btManifoldPoint& pt = m->getContactPoint(deepest);
    Collider* c0 = ColliderOfContact(m->getBody0(), pt.m_index0);
    Collider* c1 = ColliderOfContact(m->getBody1(), pt.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    uint64_t key = PairKey(c0->id_, c1->id_);
    // A new pair must come within kContactTouch, but one already in contact stays while it has a
    // contact point: at 0.015 a new pair is skipped and an old one kept. Otherwise a contact
    // hovering around the limit would keep ending and entering again.
    bool touching = pt.getDistance() <= kContactTouch || w.pairs.WasInContact(key);
    if (!touching) continue;
    Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
    Vector3 normal = FromBt(pt.m_normalWorldOnB);  // from body 1 toward body 0
    // Makes the normal point toward the lower id, as Dispatch expects: with body 0 holding id 7
    // and body 1 id 3, it is flipped to point at 3.
    if (c0->id_ > c1->id_) normal = -normal;
    w.pairs.AddContact(key, point, normal);
  }
  w.pairs.FinishContacts();
}
