#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/app/engine_system.hpp"
#include "platform/physics/physics.hpp"

class Collider;
class Engine;
class Rigidbody;
class Transform;

/// The simulation of the running scene, on Bullet. Each FixedStep syncs moved static and
/// kinematic colliders, advances one sub-step of dt, writes dynamic bodies back to their
/// Transforms and then dispatches, to the behaviours of both objects: trigger exits, trigger
/// enters (once per pair; a trigger touching a trigger counts), then collision enters. Events
/// arrive in a fixed order (by collider creation), so a seeded run repeats exactly.
///
/// There is one world at a time; Physics:: queries go to it. Colliders made before the world
/// exists are adopted at its first sync; when the world goes away first, they wait for the next.
class PhysicsWorld : public EngineSystem {
 public:
  /// Where trigger pairs and cast candidates come from: the world's own grid over the ground
  /// (the default), or Bullet's broadphase with the triggers in it (kept for the benchmarks).
  enum class TriggerPairs { Grid, Bullet };

  /// Makes this the current world; with an engine, also adds itself as one of its systems.
  explicit PhysicsWorld(Engine* engine = nullptr, TriggerPairs pairs = TriggerPairs::Grid);
  /// Leaves the engine it runs in (Engine::Instance) and releases every collider back to waiting.
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* current() { return current_; }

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

  // Notices from the components and settings; each finds the current world (or none).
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
  static void GravityChanged();
  static void LayerMatrixChanged();
  /// Adopts waiting components so the body exists; true when rb now has a Bullet body.
  static bool EnsureBody(Rigidbody* rb);
  static void OnTransformChanged(Transform* t);

  std::unique_ptr<Impl> impl_;
  Engine* engine_ = nullptr;
  static inline PhysicsWorld* current_ = nullptr;
};
