#pragma once
#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class Button;

/// Press feedback: the button's object shrinks a little while the pointer holds it down and
/// springs back when let go.
class PressScale : public Behaviour {
 public:
  /// Scale while held, as a share of the rest scale.
  float pressedScale = 0.93f;

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  Button* button_ = nullptr;
  bool held_ = false;
  Vector3 restScale_{1.0f};
};
