#pragma once

class Behaviour;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// Anything attached to a GameObject. Owned by its GameObject, which the Scene owns.
class Component {
 public:
  virtual ~Component() = default;
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const { return transform_; }

  /// Called when the owner's active-in-hierarchy state flips (colliders and renderers follow it).
  virtual void OnHierarchyActiveChanged(bool active) {}
  /// Called when the owner's layer changes.
  virtual void OnLayerChanged() {}

  // Downcasts for the frame loop's hot paths (scene walks, physics notices), where a
  // dynamic_cast per component per event costs more than the work it guards.
  virtual Behaviour* AsBehaviour() { return nullptr; }
  virtual Collider* AsCollider() { return nullptr; }
  virtual Rigidbody* AsRigidbody() { return nullptr; }

  /// What physics mirrors of this component, readable without a virtual call: a moved
  /// Transform asks every component of its object, once per move of every shot.
  enum class PhysicsRole : unsigned char { None, Collider, Rigidbody };
  PhysicsRole physicsRole() const { return physicsRole_; }

 protected:
  PhysicsRole physicsRole_ = PhysicsRole::None;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the owner's, kept here: the frame loop asks for it constantly
};
