/*
 * Takes colliders and bodies out of the simulation at three depths. Removing drops a component's
 * pairs and its place in Bullet's world and the grid; forgetting also empties its id slot and
 * queue entries and resets its fields; detaching does this for the whole world at once. Pairs and
 * slots are found by id, so the reset that sets the id to -1 comes last.
 */
#include "platform/physics/world_removal.hpp"

#include "platform/physics/grid_placement.hpp"
#include "platform/physics/world_adoption.hpp"

void PhysicsWorld::Impl::Removal::RemoveBodyFromWorld(Impl& w, Rigidbody* rb) {
  if (!rb->inWorld_) return;
  w.world.removeRigidBody(rb->body_.get());
  for (Collider* c : rb->solids_) GridPlacement::Unplace(w, c);
  rb->inWorld_ = false;
}

void PhysicsWorld::Impl::Removal::RemoveCollider(Impl& w, Collider* c) {
  if (!c->inWorld_) return;
  w.pairs.Purge(c->id_, w.colliders.size());
  GridPlacement::Unplace(w, c);
  if (!c->standalone_ && c->body_) {
    Rigidbody* rb = c->body_;
    EraseValue(rb->solids_, c);
    RemoveBodyFromWorld(w, rb);  // its shape refers to this collider's shape
    // The body's other solids leave the grid along with it, so it is queued to be built again
    // without this collider.
    w.QueueRebuild(rb);
  } else if (c->object_ && InBullet(c->object_.get())) {
    w.world.removeCollisionObject(c->object_.get());
  }
  c->inWorld_ = false;
}

void PhysicsWorld::Impl::Removal::RemoveBody(Impl& w, Rigidbody* rb) {
  for (Collider* c : rb->solids_) w.pairs.Purge(c->id_, w.colliders.size());
  RemoveBodyFromWorld(w, rb);
  if (rb->body_) {
    rb->body_->setLinearVelocity(btVector3(0, 0, 0));
    rb->body_->setAngularVelocity(btVector3(0, 0, 0));
    rb->body_->clearForces();
  }
}

void PhysicsWorld::Impl::Removal::ForgetCollider(Impl& w, Collider* c) {
  RemoveCollider(w, c);
  if (c->dirty_) EraseValue(w.dirtyColliders, c);
  if (c->body_) {
    EraseValue(c->body_->attached_, c);
    EraseValue(c->body_->solids_, c);
  }
  // The slot is emptied, not erased: ids are indices into this list, and the other colliders must
  // keep theirs.
  w.colliders[c->id_] = nullptr;
  ResetCollider(c);
}

void PhysicsWorld::Impl::Removal::ForgetBody(Impl& w, Rigidbody* rb) {
  RemoveBody(w, rb);
  if (rb->dirty_) EraseValue(w.dirtyBodies, rb);
  // Its colliders become static; they are re-placed at the next sync if still alive.
  for (Collider* c : rb->attached_) {
    // RemoveCollider edits solids_ but not attached_, so this loop stays valid. It also reads
    // body_, which is therefore cleared only afterwards.
    RemoveCollider(w, c);
    c->body_ = nullptr;
    if (!c->dirty_) {
      c->dirty_ = true;
      w.dirtyColliders.push_back(c);
    }
  }
  if (rb->rebuildQueued_) EraseValue(w.rebuildBodies, rb);  // after the loop, which queues it again
  rb->attached_.clear();
  rb->solids_.clear();
  w.bodies[rb->id_] = nullptr;
  ResetBody(rb);
}

void PhysicsWorld::Impl::Removal::ResetCollider(Collider* c) {
  c->id_ = -1;
  c->inWorld_ = false;
  c->dirty_ = false;
  c->body_ = nullptr;
  // Bullet's object points at the shape, so the object goes first.
  c->object_.reset();
  c->shape_.reset();
  c->shapeDirty_ = true;
  c->builtScale_ = Vector3(0.0f);
}

void PhysicsWorld::Impl::Removal::ResetBody(Rigidbody* rb) {
  rb->id_ = -1;
  rb->inWorld_ = false;
  rb->dirty_ = false;
  rb->shapeDirty_ = true;
  rb->rebuildQueued_ = false;
  rb->body_.reset();
  rb->compound_.reset();
  rb->solids_.clear();
  rb->attached_.clear();
}

void PhysicsWorld::Impl::Removal::DetachAll(Impl& w, bool requeue) {
  w.pairs.ForgetPrevious();
  // Colliders go first, while their ids and body_ pointers still hold; the next loop takes out the
  // bodies that no collider took with it.
  for (Collider* c : w.colliders)
    if (c) RemoveCollider(w, c);
  for (Rigidbody* rb : w.bodies)
    if (rb) RemoveBodyFromWorld(w, rb);
  for (Rigidbody* rb : w.bodies)
    if (rb) {
      ResetBody(rb);
      if (requeue) {
        rb->pending_ = true;
        Adoption::PendingBodies().push_back(rb);
      }
    }
  for (Collider* c : w.colliders)
    if (c) {
      ResetCollider(c);
      if (requeue) {
        c->pending_ = true;
        Adoption::PendingColliders().push_back(c);
      }
    }
  w.colliders.clear();
  w.bodies.clear();
  w.grid.Clear();
  w.dirtyColliders.clear();
  w.dirtyBodies.clear();
  // Removing the colliders queued their bodies again, so this list is emptied after the loops.
  w.rebuildBodies.clear();
  w.pairs.Clear();  // ids start again from 0
}
