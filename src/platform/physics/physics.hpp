#pragma once
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>

#include "platform/core/math.hpp"
#include "platform/physics/collision.hpp"

/// A set of physics layers 0..31, one bit per layer.
using LayerMask = uint32_t;

/// Layer helpers and queries of the current PhysicsWorld. The settings (gravity, the layer
/// matrix) belong to the world; queries see every collider where its Transform is now (moved
/// transforms are synced before a query).
class Physics {
 public:
  static constexpr int kLayerCount = 32;
  /// Every layer.
  static constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
  /// Layer 2 is the "ignore casts" layer of the original engine; default casts skip it.
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr LayerMask kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// Mask with the bit of one layer set; 0 for a layer outside 0..31.
  static constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
  /// Mask of the listed layers.
  static LayerMask Mask(std::initializer_list<int> layers);

  /// The current world's gravity in units/s^2; with no world, the gravity a world starts with.
  static Vector3 gravity();

  /// Nearest collider along the ray within maxDistance whose layer is in mask; a ray that starts
  /// inside a collider does not report it, triggers count as the world's settings say. A zero
  /// direction or no world gives nothing.
  static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers);
  /// Nearest collider touched by a sphere of the radius swept from origin along direction;
  /// colliders the sphere already touches at the start are not reported.
  static std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                              float maxDistance = kInfinity,
                                              LayerMask mask = kDefaultRaycastLayers);
};
