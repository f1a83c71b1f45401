/*
 * Holds a collider's settings and reports changes to PhysicsWorld, which does the work on the
 * Bullet side. The flag and group setters return early on an equal value, so repeating a setting
 * costs the world nothing. Layer and tag are read from the object on every call.
 */
#include "platform/physics/collider.hpp"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/game_object.hpp"

Collider::Collider(Type type) : type_(type) {
  role_ = Role::Collider;
  PhysicsWorld::Enqueue(this);
}

// Runs before the members are destroyed, so the shape and Bullet object still exist while the
// world lets go of them.
Collider::~Collider() { PhysicsWorld::Forget(this); }

void Collider::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  PhysicsWorld::StateChanged(this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  PhysicsWorld::StateChanged(this);
}

void Collider::SetTriggerGroup(int group) {
  if (group == triggerGroup_) return;
  triggerGroup_ = group;
  PhysicsWorld::LayerChanged(this);  // what it may pair with changed, as with a new layer
}

void Collider::SetCenter(const Vector3& c) {
  center_ = c;
  SizeChanged();
}

void Collider::SizeChanged() { PhysicsWorld::SizeChanged(this); }

int Collider::layer() const { return gameObject() ? gameObject()->layer() : 0; }

const std::string& Collider::tag() const {
  static const std::string kNone;
  return gameObject() ? gameObject()->tag : kNone;
}

bool Collider::CompareTag(const std::string& t) const { return gameObject() && gameObject()->CompareTag(t); }

Rigidbody* Collider::attachedRigidbody() const {
  // Once adopted, the cached body answers; before that the hierarchy is searched.
  if (id_ >= 0) return body_;
  return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

bool Collider::isActiveAndEnabled() const { return EnabledAndActive(*this, enabled_); }

void Collider::OnHierarchyActiveChanged(bool) { PhysicsWorld::StateChanged(this); }

void Collider::OnLayerChanged() { PhysicsWorld::LayerChanged(this); }
