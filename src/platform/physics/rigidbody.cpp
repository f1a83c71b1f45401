/*
 * Keeps a body's settings and velocities and passes changes on to PhysicsWorld, which owns the
 * simulation. Setters clamp or store a value, then report it so the world can apply it to the
 * Bullet body. Velocity and force calls first ask EnsureBody for a live body; when there is none,
 * they work on held velocities instead, which the getters then return. Position and rotation are
 * read from the Transform, not from Bullet.
 */
#include "platform/physics/rigidbody.hpp"

#include <algorithm>

#include "platform/core/time.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/game_object.hpp"

Rigidbody::Rigidbody() {
  role_ = Role::Rigidbody;
  PhysicsWorld::Enqueue(this);
}

// The world's lists hold raw pointers to bodies. Forget runs before the members are destroyed, so
// body_ and the collider lists still exist while the world lets go of them.
Rigidbody::~Rigidbody() { PhysicsWorld::Forget(this); }

void Rigidbody::SetMass(float m) {
  // The floor keeps the division by mass_ in AddForce finite: a mass of 0 or below becomes 1e-7.
  mass_ = std::max(m, 1e-7f);
  PhysicsWorld::BodySettingsChanged(this);
}

void Rigidbody::SetDrag(float d) {
  drag_ = std::max(d, 0.0f);
  PhysicsWorld::BodySettingsChanged(this);
}

void Rigidbody::SetAngularDrag(float d) {
  angularDrag_ = std::max(d, 0.0f);
  PhysicsWorld::BodySettingsChanged(this);
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  PhysicsWorld::BodySettingsChanged(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  // Setting the same value again must not reach the velocity reset below, or it would stop a
  // moving body.
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  heldVelocity_ = heldAngularVelocity_ = Vector3(0.0f);
  if (body_) {
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
  }
  PhysicsWorld::BodySettingsChanged(this);
}

void Rigidbody::SetMaxAngularVelocity(float w) { maxAngularVelocity_ = std::max(w, 0.0f); }

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  if (mode == collisionDetectionMode_) return;
  collisionDetectionMode_ = mode;
  PhysicsWorld::BodySettingsChanged(this);
}

Vector3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : heldVelocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
  if (!PhysicsWorld::EnsureBody(this)) {
    heldVelocity_ = v;
    return;
  }
  body_->setLinearVelocity(ToBt(v));
  // Bullet does not move a sleeping body, so a new velocity has no effect until the body is awake.
  if (!isKinematic_) body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return body_ ? FromBt(body_->getAngularVelocity()) : heldAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  // Shortens the vector but keeps its direction: with the limit at 7, (0, 10, 0) becomes (0, 7,
  // 0).
  Vector3 clamped = Vec3::ClampMagnitude(w, maxAngularVelocity_);
  if (!PhysicsWorld::EnsureBody(this)) {
    heldAngularVelocity_ = clamped;
    return;
  }
  body_->setAngularVelocity(ToBt(clamped));
  if (!isKinematic_) body_->activate(true);
}

Vector3 Rigidbody::position() const { return gameObject() ? gameObject()->transform()->position() : Vector3(0.0f); }

Quaternion Rigidbody::rotation() const {
  return gameObject() ? gameObject()->transform()->rotation() : Quat::identity;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_) return;
  if (!PhysicsWorld::EnsureBody(this)) {
    // Only instant changes can be held: an impulse of 10 on mass 2 adds 5. Force and Acceleration
    // need a step to act over, so they are dropped.
    if (mode == ForceMode::Impulse) heldVelocity_ += force / mass_;
    if (mode == ForceMode::VelocityChange) heldVelocity_ += force;
    return;
  }
  btVector3 f = ToBt(force);
  body_->activate(true);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides the force by mass again: acceleration 3 on mass 2 is applied as force 6.
      body_->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body_->setLinearVelocity(body_->getLinearVelocity() + f);
      break;
  }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic_) return;
  if (!PhysicsWorld::EnsureBody(this)) {
    // An impulse is dropped here, since turning it into spin takes the inertia of a live body.
    if (mode == ForceMode::VelocityChange) heldAngularVelocity_ += torque;
    return;
  }
  btVector3 t = ToBt(torque);
  body_->activate(true);
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(t);
      break;
    case ForceMode::Acceleration: {
      // Torque that gives this angular acceleration with the current world inertia.
      const btMatrix3x3& invI = body_->getInvInertiaTensorWorld();
      // The inverse of invI turns acceleration into torque: with inverse inertia 0.5 about an
      // axis, 3 rad/s² takes torque 6. A near-zero determinant has no usable inverse, so nothing
      // is applied.
      if (btFabs(invI.determinant()) > SIMD_EPSILON) body_->applyTorque(invI.inverse() * t);
      break;
    }
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t);
      break;
  }
}

bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
  if (!body_ || isKinematic_) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  // Unlike setActivationState, the forced call also takes effect when deactivation is disabled for
  // the body.
  body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (body_ && !isKinematic_) body_->activate(true);
}

void Rigidbody::OnHierarchyActiveChanged(bool) { PhysicsWorld::StateChanged(this); }

void Rigidbody::OnLayerChanged() { PhysicsWorld::LayerChanged(this); }
