#pragma once
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>

#include "platform/core/math.hpp"
#include "platform/physics/collision.hpp"

/// A set of physics layers 0..31, one bit per layer.
using LayerMask = uint32_t;

/// Scene-wide physics settings and queries. Settings live here (not in a world) so a scene can
/// configure them before the world exists; queries go to the current PhysicsWorld and see every
/// collider where its Transform is now (moved transforms are synced before a query).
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

  /// Gravity acceleration in units/s^2 applied to bodies that use gravity; default (0, -9.81, 0).
  static Vector3 gravity() { return gravity_; }
  /// Takes effect at once for every body that uses gravity.
  static void SetGravity(const Vector3& g);

  /// Whether colliders on layers a and b ignore each other (no contacts, no trigger events).
  /// The matrix is symmetric; casts are filtered by their own mask and do not consult it.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  /// Mask of the layers that layer a collides with.
  static LayerMask CollisionMask(int a) { return a >= 0 && a < 32 ? layerMasks_[a] : 0u; }
  /// Every layer collides with every layer again.
  static void ResetLayerCollisions();

  /// Whether casts report trigger colliders (default true, as the game's cubes are triggers).
  static inline bool queriesHitTriggers = true;

  /// Nearest collider along the ray within maxDistance whose layer is in mask; a ray that starts
  /// inside a collider does not report it. A zero direction or no world gives nothing.
  static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers);
  /// Nearest collider touched by a sphere of the radius swept from origin along direction;
  /// colliders the sphere already touches at the start are not reported.
  static std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                              float maxDistance = kInfinity,
                                              LayerMask mask = kDefaultRaycastLayers);

 private:
  static inline Vector3 gravity_{0.0f, -9.81f, 0.0f};
  static inline LayerMask layerMasks_[32] = {
      ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
      ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
};
