/*
 * Decides visibility from the component's switch and its GameObject's active state.
 */
#include "platform/scene/renderer.hpp"

#include "platform/scene/game_object.hpp"

Renderer::Renderer(Kind kind) : kind_(kind) {}

Renderer::~Renderer() = default;

bool Renderer::isVisible() const { return enabled && gameObject() && gameObject()->activeInHierarchy(); }
