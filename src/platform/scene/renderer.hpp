#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/registry.hpp"

/// Base of every component that draws something. Renderers hold looks only (no GPU state), so
/// the game and headless runs never depend on the window; the renderer system walks All().
class Renderer : public Component {
 public:
  enum class Kind : uint8_t { Mesh, Line, Trail, Sprite, Particles, Text };

  explicit Renderer(Kind kind);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Switched off, the renderer draws nothing while its GameObject stays shown.
  bool enabled = true;
  /// Whether the renderer throws a shadow from the directional light.
  bool castShadows = true;
  /// Draw order among blended renderers; higher draws later (on top). Opaque meshes ignore it.
  int sortingOrder = 0;
  /// Blended renderers only: drawn after the rest of the scene and without the depth test, so
  /// nothing in the scene hides it (labels that must always read). Their sorting order and
  /// depth still order them among themselves.
  bool drawOnTop = false;

  Kind kind() const { return kind_; }
  /// Enabled and its GameObject active in the hierarchy.
  bool isVisible() const;

  /// Every live renderer of every scene, in no particular order.
  static const std::vector<Renderer*>& All() { return Registry<Renderer>::All(); }

 private:
  Kind kind_;
  Registry<Renderer>::Entry registryEntry_{this};
};
