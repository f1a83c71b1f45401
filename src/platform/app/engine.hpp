#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/app/engine_system.hpp"
#include "platform/scene/scene.hpp"

/// Runs the frame loop: fixed steps (FixedUpdate, then each system's FixedStep), EarlyUpdate of
/// the systems, Update, routines, AfterRoutines, LateUpdate, the effects (particles and trails
/// of the scene advance by the frame's game time), EndOfFrame. Game time is scaled by
/// Time::timeScale; the fixed-step accumulator is clamped to 0.25 s so a stall never spirals.
class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static inline Engine* Instance = nullptr;

  /// Headless runs use exactly this frame length, so a seed fixes the whole run.
  static constexpr float kHeadlessFrame = 1.0f / 60.0f;

  /// Adds a system (not owned); systems run in the order added.
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  /// Builds the scene with the builder and keeps the builder for ReloadScene.
  void LoadScene(SceneBuilder builder);
  /// Tears the scene down and builds it again at the end of the current frame.
  void ReloadScene() { reloadRequested_ = true; }
  Scene& scene() { return *scene_; }

  /// Advances one frame of realSeconds (headless callers pass kHeadlessFrame).
  void Step(float realSeconds = kHeadlessFrame);
  /// Steps headless frames covering realSeconds (at least one frame).
  void RunFor(float realSeconds);
  /// Steps headless frames until the predicate holds or maxFrames pass; true when it held.
  bool RunUntil(const std::function<bool()>& predicate, int maxFrames);

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// Fixed steps run so far.
  long fixedStepCount() const { return fixedSteps_; }
  /// The game quits: OnApplicationQuit of every behaviour, then the scene is torn down
  /// (OnDestroy, single instances cleared) and the builder forgotten.
  void UnloadScene();

 private:
  void TearDownScene();
  /// Particles and trails move with the frame, not with drawing, so headless runs simulate them too.
  void AdvanceEffects(float dt);

  std::unique_ptr<Scene> scene_;
  SceneBuilder builder_;
  std::vector<EngineSystem*> systems_;
  double accumulator_ = 0.0;
  long fixedSteps_ = 0;
  bool reloadRequested_ = false;
  bool quitRequested_ = false;
};
