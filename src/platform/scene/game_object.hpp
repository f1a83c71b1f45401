#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/transform.hpp"

class Scene;

/// A named node of the scene with a Transform and components. Owned by its Scene and never
/// destroyed during play: it is shown and hidden.
class GameObject {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";

  Transform* transform() { return transform_; }
  const Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  int layer() const { return layer_; }
  /// Moves the object to a physics layer 0..31 (colliders refilter at once).
  void SetLayer(int layer);
  bool CompareTag(const std::string& t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  /// Itself and every ancestor shown.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Shows or hides the object; hiding calls OnDisable and stops the routines of every
  /// behaviour below it that was running.
  void SetActive(bool active);

  /// Adds a component; behaviours get Awake (and OnEnable when active) at once, or when the
  /// template that is building this object finishes.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }

  /// First component of type T on this object or below it (depth first), skipping hidden
  /// objects unless includeInactive.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_->children())
      if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* c : transform_->children()) c->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
  }

  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Its colliders and bodies, in the order of components(): physics asks for them on every
  /// move of a watched object, and a shot's other components need not be read for it.
  const std::vector<Component*>& physicsComponents() const { return physicsComponents_; }
  /// Its behaviours, in the order of components(): physics hands every contact to them.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

 private:
  friend class Transform;
  friend class Scene;
  void Attach(std::unique_ptr<Component> component);
  void RefreshHierarchyActive();
  void ApplyHierarchyActive(bool parentActive);

  Scene* scene_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Component*> physicsComponents_;
  std::vector<Behaviour*> behaviours_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
};

/// A component enabled (as its own flag says) on an object active in the hierarchy: the test
/// behind Behaviour's and Collider's isActiveAndEnabled, inline for physics, which asks it for
/// both colliders of every contact and every behaviour of their objects.
inline bool EnabledAndActive(const Component& c, bool enabled) {
  return enabled && c.gameObject() && c.gameObject()->activeInHierarchy();
}
