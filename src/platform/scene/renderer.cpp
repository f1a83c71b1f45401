#include "platform/scene/renderer.hpp"

#include "platform/scene/game_object.hpp"

Renderer::Renderer(Kind kind) : kind_(kind) {
  registryIndex_ = registry_.size();
  registry_.push_back(this);
}

Renderer::~Renderer() {
  // Swap-remove keeps removal O(1) when a scene with thousands of cubes is torn down.
  Renderer* last = registry_.back();
  registry_[registryIndex_] = last;
  last->registryIndex_ = registryIndex_;
  registry_.pop_back();
}

bool Renderer::isVisible() const { return enabled && gameObject() && gameObject()->activeInHierarchy(); }
