#pragma once
#include <cstdint>
#include <vector>

#include "platform/routine/routine.hpp"
#include "platform/scene/component.hpp"

class Collider;
struct Collision;
class Scene;

/// A scripted component with the life cycle Awake, OnEnable, Start, Update, LateUpdate,
/// FixedUpdate, OnDisable, OnDestroy, and timed routines that stop when it is deactivated.
class Behaviour : public Component {
 public:
  Behaviour() { role_ = Role::Behaviour; }
  ~Behaviour() override;

  /// Whether this behaviour itself is switched on (its GameObject may still be hidden).
  bool enabled() const { return enabled_; }
  /// Switching a behaviour off calls OnDisable (its routines go on, as only hiding the
  /// GameObject stops them); switching it on calls OnEnable.
  void SetEnabled(bool enabled);
  /// Enabled and its GameObject active in the hierarchy.
  bool isActiveAndEnabled() const;
  /// Keeps Update, LateUpdate and this behaviour's routines going while Time::paused (the pause
  /// overlay itself); every other behaviour is frozen then.
  bool runsWhilePaused = false;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A behaviour that does not override one of these three reaches the base once; the scene
  // then leaves it out of that pass (thousands of board cubes have none of them). So an
  // override never calls the base.
  virtual void Update();
  virtual void LateUpdate();
  virtual void FixedUpdate();
  virtual void OnDisable() {}
  /// Called once when the scene is torn down; single instances clear themselves here.
  virtual void OnDestroy() {}
  /// Called once when the game quits, before the scene is torn down (not on a scene reload).
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}

  /// Runs the routine at once up to its first suspension; later steps run after Update.
  /// A behaviour whose GameObject is hidden starts nothing and returns an empty handle.
  RoutineHandle StartCoroutine(Routine routine);
  /// Stops one routine; a stopped routine never resumes and its locals are destroyed.
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();
  /// True while the routine behind the handle has neither ended nor been stopped.
  bool IsRunning(RoutineHandle handle) const;

 private:
  friend class Scene;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  int routineCount_ = 0;
  uint32_t sceneIndex_ = 0;  // position in the scene's behaviour list
  Scene* scene_ = nullptr;
};
