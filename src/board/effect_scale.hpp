#pragma once
#include "platform/core/animation_curve.hpp"
#include "platform/scene/behaviour.hpp"

/// Makes its object pulse in size, from 0.5 to 6 and back by the curve, every 2/3 s while shown.
class Effect_Scale : public Behaviour {
 public:
  AnimationCurve animCurve;

  void OnEnable() override;

 private:
  Routine C_Pulse();
};
