#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/app/engine_system.hpp"
#include "platform/physics/physics.hpp"

class Collider;
class Engine;
class Rigidbody;
class Transform;

/// What a world starts with: the original engine's defaults, every layer colliding with every layer.
struct PhysicsWorldSettings {
  /// Where trigger pairs and cast candidates come from: the world's own grid over the ground
  /// (trigger_grid.hpp), or Bullet's broadphase with the triggers in it (the older path, kept so
  /// the benchmarks can measure one beside the other).
  enum class TriggerPairs { Grid, Bullet };
  TriggerPairs triggerPairs = TriggerPairs::Grid;
  /// Acceleration in units/s^2 of the bodies that use gravity.
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  /// Whether Physics:: casts report trigger colliders (the game's cubes are triggers).
  bool queriesHitTriggers = true;
  /// Per layer, the mask of the layers it collides with; kept symmetric.
  std::array<LayerMask, Physics::kLayerCount> collisionMasks = AllLayersCollide();

  static constexpr std::array<LayerMask, Physics::kLayerCount> AllLayersCollide() {
    std::array<LayerMask, Physics::kLayerCount> masks{};
    for (LayerMask& m : masks) m = Physics::kAllLayers;
    return masks;
  }
};

/// The simulation of the running scene, on Bullet. Each FixedStep syncs moved static and
/// kinematic colliders, advances one sub-step of dt, writes dynamic bodies back to their
/// Transforms and then dispatches, to the behaviours of both objects: trigger exits, trigger
/// enters (once per pair; a trigger touching a trigger counts), then collision enters. Events
/// arrive in a fixed order (by collider creation), so a seeded run repeats exactly.
///
/// There is one world at a time; Physics:: queries go to it. Colliders made before the world
/// exists are adopted at its first sync; when the world goes away first, they wait for the next.
/// Its settings outlive scene reloads and go with the world.
class PhysicsWorld : public EngineSystem {
 public:
  /// Makes this the current world; with an engine, also adds itself as one of its systems.
  explicit PhysicsWorld(Engine* engine = nullptr, const PhysicsWorldSettings& settings = {});
  /// Leaves the engine it runs in (Engine::Instance) and releases every collider back to waiting.
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* current() { return current_; }

  const PhysicsWorldSettings& settings() const { return settings_; }
  Vector3 gravity() const { return settings_.gravity; }
  /// Takes effect at once for every body that uses gravity.
  void SetGravity(const Vector3& g);
  /// Makes colliders on layers a and b ignore each other (no contacts, no trigger events), or
  /// meet again with ignore false, in both orders; from the next step on. Layers outside 0..31
  /// are left alone. Casts filter by their own mask instead.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const { return (CollisionMask(a) & Physics::LayerBit(b)) == 0; }
  /// Mask of the layers that layer a collides with (0 outside 0..31).
  LayerMask CollisionMask(int a) const {
    return a >= 0 && a < Physics::kLayerCount ? settings_.collisionMasks[static_cast<size_t>(a)] : 0u;
  }
  bool queriesHitTriggers() const { return settings_.queriesHitTriggers; }
  void SetQueriesHitTriggers(bool hit) { settings_.queriesHitTriggers = hit; }

  void FixedStep(float dt) override;
  void OnSceneTeardown() override;

  /// Adopts new colliders and brings every moved collider and body up to date with its
  /// Transform. Steps and queries call it; game code never needs to.
  void SyncTransforms();

  std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    LayerMask mask, bool hitTriggers);
  std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                       float maxDistance, LayerMask mask, bool hitTriggers);

  /// Trigger pairs touching after the last step.
  int triggerPairCount() const;
  /// Solid contact pairs touching after the last step.
  int contactPairCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Physics;
  struct Impl;

  // Notices from the components; each finds the current world (or none).
  static void Enqueue(Collider* c);
  static void Enqueue(Rigidbody* rb);
  static void Forget(Collider* c);
  static void Forget(Rigidbody* rb);
  static void StateChanged(Collider* c);
  static void StateChanged(Rigidbody* rb);
  static void SizeChanged(Collider* c);
  static void LayerChanged(Collider* c);
  static void LayerChanged(Rigidbody* rb);
  static void BodySettingsChanged(Rigidbody* rb);
  /// Adopts waiting components so the body exists; true when rb now has a Bullet body.
  static bool EnsureBody(Rigidbody* rb);
  static void OnTransformChanged(Transform* t);

  PhysicsWorldSettings settings_;
  std::unique_ptr<Impl> impl_;
  Engine* engine_ = nullptr;
  static inline PhysicsWorld* current_ = nullptr;
};
