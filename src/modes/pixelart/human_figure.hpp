#pragma once
#include "platform/scene/behaviour.hpp"

class Animator;

/// Plays the carrier's two clips on its limbs: at "IsIdle" a slow breath, at "IsRun" swinging
/// legs and arms with a little bounce. The animator records the triggers; this reads the last.
class HumanFigure : public Behaviour {
 public:
  Animator* anim = nullptr;
  Transform* body = nullptr;
  Transform* legs[2] = {nullptr, nullptr};
  Transform* arms[2] = {nullptr, nullptr};
  /// Strides per second while running.
  float strideRate = 2.6f;

  void Update() override;

 private:
  float phase_ = 0.0f;
  float bodyRestY_ = -1.0f;
};
