#pragma once

class GameObject;
class Transform;

/// Anything attached to a GameObject. Owned by its GameObject, which the Scene owns.
class Component {
 public:
  virtual ~Component() = default;
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  /// Called when the owner's active-in-hierarchy state flips (colliders and renderers follow it).
  virtual void OnHierarchyActiveChanged(bool active) {}
  /// Called when the owner's layer changes.
  virtual void OnLayerChanged() {}

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
};
