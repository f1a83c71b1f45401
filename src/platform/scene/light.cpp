/*
 * Counts a light as visible only when enabled and attached to a shown GameObject.
 */
#include "platform/scene/light.hpp"

#include "platform/scene/game_object.hpp"

Light::Light() = default;

Light::~Light() = default;

bool Light::isVisible() const { return enabled && gameObject() && gameObject()->activeInHierarchy(); }
