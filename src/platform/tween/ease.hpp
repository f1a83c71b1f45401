#pragma once

/// Shapes of a tween's progress over time.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  /// The ease of a tween that sets none.
  OutQuad,
  InOutQuad,
  /// Runs to the end and back a whole number of times (the flash count); odd counts end on the
  /// end value, even counts on the start value. One flash moves like Linear.
  Flash,
};

/// The easing formulas, on a progress t in 0..1 (the share of the duration elapsed).
struct Easing {
  /// The overshoot every tween starts with; Flash reads its whole part as the flash count.
  static constexpr float kDefaultOvershoot = 1.70158f;

  /// Eased progress of t for ease; overshoot and period only shape Flash.
  static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.0f);
  /// The flashing ease: overshoot's whole part (at least 1) is the number of runs between the
  /// ends; a period in -1..1 weights the runs' reach (0, the default, leaves them whole).
  static float Flash(float t, float overshoot, float period);
};
