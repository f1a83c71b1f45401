#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/registry.hpp"

/// A light shining along its Transform's forward. The renderer uses the first visible
/// directional light (with shadows) and the first visible spot light.
class Light : public Component {
 public:
  enum class Type : uint8_t { Directional, Spot };
  enum class Shadows : uint8_t { None, Hard, Soft };

  Light();
  explicit Light(Type t) : Light() { type = t; }
  ~Light() override;
  Light(const Light&) = delete;
  Light& operator=(const Light&) = delete;

  Type type = Type::Directional;
  Color color = Color::white();
  /// Brightness; a directional light looks right near 1, a spot light near 8 (0 is off).
  float intensity = 1.0f;
  /// Spot light: the full cone angle in degrees.
  float spotAngle = 30.0f;
  /// Spot light: distance in world units at which its light has faded out.
  float range = 10.0f;
  Shadows shadows = Shadows::Soft;
  /// Shadow darkness from 0 (none) to 1 (black).
  float shadowStrength = 0.6f;
  bool enabled = true;

  bool isVisible() const;
  /// Every live light of every scene, in no particular order.
  static const std::vector<Light*>& All() { return Registry<Light>::All(); }

 private:
  Registry<Light>::Entry registryEntry_{this};
};
