/*
 * Builds a scene node, wires components to it and carries visibility down the tree. Attach sorts
 * each component into the physics or behaviour list and registers behaviours with the scene.
 * SetActive stores the object's own flag, then a recursive walk combines it with the parent's
 * state and notifies components before children.
 */
#include "platform/scene/game_object.hpp"

#include "platform/scene/scene.hpp"

GameObject::GameObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene) {
  // Wired by hand because Attach copies transform_, which does not exist yet; the Transform is
  // therefore the first component.
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  t->transform_ = transform_;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

namespace {
Behaviour* AsBehaviour(Component* c) {
  return c->role() == Component::Role::Behaviour ? static_cast<Behaviour*>(c) : nullptr;
}
}  // namespace

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Both back pointers must be set before RegisterBehaviour, as Awake may run there and use them.
  raw->gameObject_ = this;
  raw->transform_ = transform_;
  components_.push_back(std::move(component));
  if (raw->role() == Component::Role::Collider || raw->role() == Component::Role::Rigidbody)
    physicsComponents_.push_back(raw);
  if (auto* b = AsBehaviour(raw)) {
    behaviours_.push_back(b);
    scene_->RegisterBehaviour(b);
  } else if (!activeInHierarchy_) {
    raw->OnHierarchyActiveChanged(false);
  }
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31 || layer == layer_) return;
  layer_ = layer;
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnLayerChanged();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchyActive();
}

void GameObject::RefreshHierarchyActive() {
  Transform* p = transform_->parent();
  ApplyHierarchyActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::ApplyHierarchyActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // Showing a parent above a child with activeSelf_ false gives true && false = false, the child's
  // old state, so its whole subtree is skipped.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (size_t i = 0; i < components_.size(); ++i)
    if (auto* b = AsBehaviour(components_[i].get()); b && b->scene_) b->scene_->RefreshRunState(b);
  // Index loops: callbacks may add components or children while we walk.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (auto* b = AsBehaviour(c)) {
      if (!b->awoken_) continue;
      if (now && b->enabled_ && !b->enabledCalled_) {
        b->enabledCalled_ = true;
        b->OnEnable();
      } else if (!now) {
        if (b->enabledCalled_) {
          b->enabledCalled_ = false;
          b->OnDisable();
        }
        // Outside the enabledCalled_ test because a behaviour switched off by SetEnabled keeps its
        // routines until its object is hidden.
        scene_->StopAll(b);
      }
    } else {
      c->OnHierarchyActiveChanged(now);
    }
    if (activeInHierarchy_ != now) return;  // a callback flipped us again; that call finished the walk
  }
  const auto& kids = transform_->children();
  for (size_t i = 0; i < kids.size(); ++i) kids[i]->gameObject()->ApplyHierarchyActive(activeInHierarchy_);
}
