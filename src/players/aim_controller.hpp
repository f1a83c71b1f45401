#pragma once
#include "platform/core/animation_curve.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/behaviour.hpp"

/// The two-tap aiming aid: a horizontal line sweeps until the first tap fixes it, then a
/// vertical one until the second tap; their crossing, projected onto the board, is the aim.
class AimController : public Behaviour {
 public:
  static inline AimController* Instance = nullptr;

  /// 0 while the first line runs, 1 while the second runs, 2 after the second tap.
  int currentStep = 0;
  float t = 0.0f;
  /// Sweep speed in local units per second.
  float speed = 10.0f;
  float minX = -10.0f, maxX = 10.0f, minY = -10.0f, maxY = 10.0f;
  /// Easing of the sweep.
  AnimationCurve ac = AnimationCurve::Linear(0, 0, 1, 1);
  Transform* pointTransform = nullptr;
  Transform* horizontal = nullptr;
  Transform* vertical = nullptr;
  /// The surface the aimed point is looked for on.
  LayerMask layer = 0;

  /// Shows the controller with the first line sweeping.
  void ActiveAim();
  /// Takes a tap: point is zero after the first tap, the aimed point after the second (zero
  /// when the crossing lies over no surface).
  void NextStep(Vector3& point);
  Vector3 GetTargetPoint();
  void Hide();

  void Awake() override;
  void OnDestroy() override;

 private:
  Routine C_AimUpdate();
};
