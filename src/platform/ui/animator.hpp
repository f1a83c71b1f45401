#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/component.hpp"

/// Stands in for the original engine's animators: a named trigger plays a small procedural
/// animation (a function that starts tweens or routines on the object), scaled by speed.
/// Every trigger is recorded, so tests can see what was asked for.
class Animator : public Component {
 public:
  using Clip = std::function<void(Animator& animator)>;

  /// Playback rate of the clips; clips divide their durations by it.
  float speed = 1.0f;
  /// Every trigger set, in order.
  std::vector<std::string> triggers;

  /// Registers what a trigger plays.
  void AddClip(const std::string& trigger, Clip clip) { clips_[trigger] = std::move(clip); }
  /// Records the trigger and plays its clip when there is one (a hidden object plays nothing).
  void SetTrigger(const std::string& name);
  const std::string& lastTrigger() const;

 private:
  std::map<std::string, Clip> clips_;
};
