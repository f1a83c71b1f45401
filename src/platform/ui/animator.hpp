#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

/// Stand-in for a designer-made state machine: a named trigger plays a small procedural clip
/// on the GameObject. "Active" pops the object in from nothing; any other trigger plays a short
/// bubble (grow and settle back) unless a clip of that name was added. Triggers are recorded so
/// tests and the trace can see what was asked for. Clips run on game time times speed.
class Animator : public Behaviour {
 public:
  /// A clip: apply(animator, t) is called each frame with t going 0..1 over duration seconds;
  /// the base scale of the object is restored when a clip ends or the next one starts (a clip
  /// that moves the object puts it back itself).
  struct Clip {
    float duration = 0.3f;
    std::function<void(Animator&, float)> apply;
  };

  /// Multiplies the clips' time (the barrels play faster with more shots left).
  float speed = 1.0f;

  /// Asks for the clip of that name; it starts at the next Update while the animator is
  /// enabled and shown (a trigger set while disabled waits).
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  /// Times the trigger was set since the animator was made.
  int TriggerCount(const std::string& name) const;
  const std::string& lastTrigger() const { return lastTrigger_; }
  /// Name of the clip playing now (empty when none).
  const std::string& currentClip() const { return current_; }
  bool isPlaying() const { return !current_.empty(); }
  /// Registers (or replaces) the clip a trigger plays.
  void AddClip(const std::string& name, Clip clip) { clips_[name] = std::move(clip); }

  /// The local scale and position the clip started from.
  Vector3 baseScale() const { return baseScale_; }
  Vector3 basePosition() const { return basePosition_; }

  void Update() override;
  void OnDisable() override;

 private:
  void Begin(const std::string& name);
  void Finish();

  std::map<std::string, int> counts_;
  std::map<std::string, Clip> clips_;
  std::string lastTrigger_;
  std::string pending_;
  std::string current_;
  const Clip* clip_ = nullptr;
  Clip fallback_;
  float t_ = 0.0f;
  Vector3 baseScale_{1.0f};
  Vector3 basePosition_{0.0f};
};
