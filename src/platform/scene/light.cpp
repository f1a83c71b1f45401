#include "platform/scene/light.hpp"

#include "platform/scene/game_object.hpp"

Light::Light() {
  registryIndex_ = registry_.size();
  registry_.push_back(this);
}

Light::~Light() {
  Light* last = registry_.back();
  registry_[registryIndex_] = last;
  last->registryIndex_ = registryIndex_;
  registry_.pop_back();
}

bool Light::isVisible() const { return enabled && gameObject() && gameObject()->activeInHierarchy(); }
