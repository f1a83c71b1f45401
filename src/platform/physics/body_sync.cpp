#include "platform/physics/body_sync.hpp"

#include <cmath>

#include "platform/core/time.hpp"
#include "platform/physics/collider_sync.hpp"
#include "platform/physics/grid_placement.hpp"
#include "platform/physics/world_removal.hpp"
#include "platform/scene/game_object.hpp"

namespace {
// Bullet's damping multiplies velocity by (1 - d)^dt; the original engine's drag divides it by
// (1 + drag * dt) each step. This picks d so both agree at the fixed step.
float DampingForDrag(float drag) {
  if (drag <= 0.0f) return 0.0f;
  float dt = Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 0.02f;
  float perStep = 1.0f / (1.0f + drag * dt);
  return Mathf::Clamp01(1.0f - std::pow(perStep, 1.0f / dt));
}
}  // namespace

void PhysicsWorld::Impl::BodySync::ApplySettings(Impl& w, Rigidbody* rb) {
  btRigidBody* b = rb->body_.get();
  if (!b) return;
  b->setDamping(DampingForDrag(rb->drag_), DampingForDrag(rb->angularDrag_));
  b->setSleepingThresholds(0.1f, 0.1f);
  int flags = b->getFlags();
  if (rb->useGravity_) {
    b->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(ToBt(w.settings.gravity));
  } else {
    b->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(btVector3(0, 0, 0));
  }
}

void PhysicsWorld::Impl::BodySync::RebuildBody(Impl& w, Rigidbody* rb) {
  btRigidBody* b = rb->body_.get();
  Removal::RemoveBodyFromWorld(w, rb);
  btTransform pose = BodyPose(rb);
  btCollisionShape* shape = &w.emptyShape;
  rb->compound_.reset();
  for (Collider* c : rb->solids_)
    if (c->shapeDirty_ || !c->shape_) ColliderSync::BuildShape(w, c);
  if (rb->solids_.size() == 1 && rb->solids_[0]->gameObject() == rb->gameObject() &&
      rb->solids_[0]->center_ == Vector3(0.0f)) {
    Collider* c = rb->solids_[0];
    c->framePos_ = Vector3(0.0f);
    c->frameRot_ = Quat::identity;
    c->childIndex_ = -1;
    shape = c->shape_.get();
  } else if (!rb->solids_.empty()) {
    rb->compound_ = std::make_unique<btCompoundShape>(false, static_cast<int>(rb->solids_.size()));
    btTransform inv = pose.inverse();
    for (size_t i = 0; i < rb->solids_.size(); ++i) {
      Collider* c = rb->solids_[i];
      btTransform rel = inv * VolumePose(c);
      c->framePos_ = FromBt(rel.getOrigin());
      c->frameRot_ = FromBt(rel.getRotation());
      c->childIndex_ = static_cast<int>(i);
      rb->compound_->addChildShape(rel, c->shape_.get());
    }
    shape = rb->compound_.get();
  }
  b->setCollisionShape(shape);
  b->setFriction(kFriction);
  btVector3 inertia(0, 0, 0);
  int flags = b->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rb->isKinematic_) {
    b->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    b->setMassProps(0.0f, inertia);
  } else {
    b->setCollisionFlags(flags);
    if (shape != &w.emptyShape) shape->calculateLocalInertia(rb->mass_, inertia);
    else inertia = btVector3(1, 1, 1) * (rb->mass_ / 6.0f);
    b->setMassProps(rb->mass_, inertia);
  }
  // A continuous body sweeps once it moves more than a quarter of its size in a step.
  btVector3 lo, hi;
  shape->getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 extent = hi - lo;
  float halfMin = 0.5f * extent[extent.minAxis()];
  if (rb->collisionDetectionMode_ == CollisionDetectionMode::Continuous && !rb->isKinematic_ &&
      shape != &w.emptyShape && halfMin > 0.0f) {
    b->setCcdMotionThreshold(halfMin * 0.5f);
    b->setCcdSweptSphereRadius(halfMin * 0.8f);
  } else {
    b->setCcdMotionThreshold(0.0f);
  }
  b->setWorldTransform(pose);
  b->setInterpolationWorldTransform(pose);
  b->updateInertiaTensor();
  ApplySettings(w, rb);
  rb->shapeDirty_ = false;
  // A kinematic body without solid colliders (a shot: a trigger that follows its Transform)
  // has nothing to simulate; keeping it out of the broadphase halves the cost of moving it.
  if (rb->isKinematic_ && rb->solids_.empty()) return;
  w.world.addRigidBody(b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  if (rb->isKinematic_) b->forceActivationState(DISABLE_DEACTIVATION);
  else if (b->getActivationState() == DISABLE_DEACTIVATION) b->forceActivationState(ACTIVE_TAG);
  if (!rb->isKinematic_) b->activate(true);
  rb->inWorld_ = true;
  rb->shapeDirty_ = false;
  GridPlacement::PlaceSolids(w, rb);
}

void PhysicsWorld::Impl::BodySync::SyncBody(Impl& w, Rigidbody* rb) {
  rb->dirty_ = false;
  if (rb->id_ < 0 || !rb->gameObject()->activeInHierarchy()) return;
  Transform* t = rb->transform();
  if (!rb->inWorld_) {  // joins at its queued rebuild, or has nothing in the world
    (void)t->position();
    return;
  }
  btTransform pose = BodyPose(rb);
  btRigidBody* b = rb->body_.get();
  b->setWorldTransform(pose);
  b->setInterpolationWorldTransform(pose);
  b->updateInertiaTensor();
  if (!rb->isKinematic_) b->activate(true);
  w.world.updateSingleAabb(b);
  GridPlacement::PlaceSolids(w, rb);
}

void PhysicsWorld::Impl::BodySync::WriteBack(Impl& w) {
  // A body that fell asleep in this step moved in it too; the grid must see where it rests.
  for (Rigidbody* rb : w.awake)
    if (rb->inWorld_ && !rb->body_->isActive()) GridPlacement::PlaceSolids(w, rb);
  auto& list = w.world.getNonStaticRigidBodies();
  for (int i = 0; i < list.size(); ++i) {
    btRigidBody* b = list[i];
    Rigidbody* rb = AsBody(b);
    if (!rb || rb->isKinematic_ || !b->isActive()) continue;
    btVector3 wv = b->getAngularVelocity();
    float maxW = rb->maxAngularVelocity_;
    if (wv.length2() > maxW * maxW) b->setAngularVelocity(wv * (maxW / wv.length()));
    const btTransform& pose = b->getWorldTransform();
    Transform* t = rb->transform();
    w.suppressed = t;
    t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    w.suppressed = nullptr;
    (void)t->position();
    w.world.updateSingleAabb(b);  // queries between steps see the new pose
    GridPlacement::PlaceSolids(w, rb);
  }
}
