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

  /// What this component is, readable without a virtual call or a dynamic_cast: physics asks
  /// every component of a moved object (every shot, every frame) and of both objects of every
  /// contact, and the scene every component it adds or switches.
  enum class Role : unsigned char { Other, Behaviour, Collider, Rigidbody };
  Role role() const { return role_; }

 protected:
  Role role_ = Role::Other;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the owner's, kept here: the frame loop asks for it constantly
};
