#pragma once

/// A subsystem the Engine drives each frame (physics, UI events, tweens, rendering).
/// Hooks run in the frame order of the Engine; each system overrides what it needs.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// After the behaviours' FixedUpdate, once per fixed step of dt game seconds.
  virtual void FixedStep(float dt) {}
  /// Before the behaviours' Update (pointer events reach buttons here).
  virtual void EarlyUpdate() {}
  /// After routines have resumed, before LateUpdate (tweens advance here).
  virtual void AfterRoutines() {}
  /// After LateUpdate (the frame's drawing).
  virtual void EndOfFrame() {}
  /// The scene is about to be torn down: drop every pointer into it.
  virtual void OnSceneTeardown() {}
};
