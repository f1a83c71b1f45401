/*
 * Brings waiting bodies and colliders into a world, giving each an id and linking colliders to the
 * body above them. AdoptPending drains the two shared waiting lists, bodies first. Adoption itself
 * only marks colliders dirty and queues bodies for a rebuild.
 */
#include "platform/physics/world_adoption.hpp"

#include "platform/physics/body_sync.hpp"
#include "platform/physics/world_removal.hpp"
#include "platform/scene/game_object.hpp"

// The list is a function-local static, so it is built on first use and shared by every world.
std::vector<Collider*>& PhysicsWorld::Impl::Adoption::PendingColliders() {
  static std::vector<Collider*> list;
  return list;
}
std::vector<Rigidbody*>& PhysicsWorld::Impl::Adoption::PendingBodies() {
  static std::vector<Rigidbody*> list;
  return list;
}

void PhysicsWorld::Impl::Adoption::Watch(Transform* t, bool& watching) {
  if (!watching) t->SetWatched(true);
  watching = true;
  (void)t->position();  // a clean pose makes the next change report
}

void PhysicsWorld::Impl::Adoption::AdoptBody(Impl& w, Rigidbody* rb) {
  rb->pending_ = false;
  // The id is the index the body is about to take in w.bodies, so it is read before the push.
  rb->id_ = static_cast<int>(w.bodies.size());
  w.bodies.push_back(rb);
  rb->layerCache_ = rb->gameObject()->layer();
  Watch(rb->transform(), rb->watching_);
  btRigidBody::btRigidBodyConstructionInfo ci(rb->mass_, nullptr, &w.emptyShape, btVector3(1, 1, 1));
  rb->body_ = std::make_unique<btRigidBody>(ci);
  rb->body_->setUserPointer(rb);
  rb->body_->setUserIndex(kBodyObject);
  rb->body_->setLinearVelocity(ToBt(rb->heldVelocity_));
  rb->body_->setAngularVelocity(ToBt(rb->heldAngularVelocity_));
  // The held velocities now live in the Bullet body, so the held copies are zeroed.
  rb->heldVelocity_ = rb->heldAngularVelocity_ = Vector3(0.0f);
  BodySync::ApplySettings(w, rb);
  // Colliders adopted before this body (below it, or on its object) now belong to it.
  std::vector<Collider*> below;
  rb->gameObject()->GetComponentsInChildren<Collider>(below, true);
  for (Collider* c : below) {
    // Colliders without an id are not adopted yet and will find this body in AdoptCollider.
    if (c->id_ < 0 || c->body_ == rb) continue;
    // A collider whose own lookup finds a different body, such as one nested in between, stays
    // with that one.
    if (c->gameObject()->GetComponentInParent<Rigidbody>() != rb) continue;
    // Removal comes before the relinking, while c->body_ still names the old owner.
    Removal::RemoveCollider(w, c);
    if (c->body_) EraseValue(c->body_->attached_, c);
    c->body_ = rb;
    rb->attached_.push_back(c);
    w.MarkDirty(c);
  }
  w.QueueRebuild(rb);
}

void PhysicsWorld::Impl::Adoption::AdoptCollider(Impl& w, Collider* c) {
  c->pending_ = false;
  c->id_ = static_cast<int>(w.colliders.size());
  w.colliders.push_back(c);
  c->layerCache_ = c->gameObject()->layer();
  Watch(c->transform(), c->watching_);
  c->body_ = c->gameObject()->GetComponentInParent<Rigidbody>();
  if (c->body_ && c->body_->id_ < 0) c->body_ = nullptr;  // a body being torn down
  if (c->body_) c->body_->attached_.push_back(c);
  c->shapeDirty_ = true;
  w.MarkDirty(c);
}

void PhysicsWorld::Impl::Adoption::AdoptPending(Impl& w) {
  auto& pb = PendingBodies();
  auto& pc = PendingColliders();
  if (pb.empty() && pc.empty()) return;
  // Bodies first: the colliders adopted next look for the body above them.
  std::vector<Rigidbody*> bodyBatch;
  // Swapping empties the shared list, so components without a game object can be pushed back for a
  // later call without disturbing this loop.
  bodyBatch.swap(pb);
  for (Rigidbody* rb : bodyBatch) {
    if (rb->gameObject()) AdoptBody(w, rb);
    else pb.push_back(rb);
  }
  std::vector<Collider*> batch;
  batch.swap(pc);
  for (Collider* c : batch) {
    if (c->gameObject()) AdoptCollider(w, c);
    else pc.push_back(c);
  }
}
