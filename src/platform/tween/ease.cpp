#include "platform/tween/ease.hpp"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kPi = 3.14159265358979323846f;

// Gives the runs of a flash their weight: with a period, each run's reach is scaled by how far
// along the flashes it is, so they die down toward (or grow out of) the end value.
float WeightedFlash(float flashes, float period, int stepIndex, float dir, float res) {
  float easedRes = 0.0f;
  float finalDecimals = 0.0f;
  // Measured from the next step on odd runs back, so a run that returns is not clamped short.
  if (dir > 0 && static_cast<int>(flashes) % 2 == 0) {
    ++stepIndex;
  } else if (dir < 0 && static_cast<int>(flashes) % 2 != 0) {
    ++stepIndex;
  }
  if (period > 0) {
    float whole = std::trunc(flashes);
    finalDecimals = flashes - whole;
    if (std::fmod(whole, 2.0f) > 0) finalDecimals = 1 - finalDecimals;
    finalDecimals = (finalDecimals * static_cast<float>(stepIndex)) / flashes;
    easedRes = (res * (flashes - static_cast<float>(stepIndex))) / flashes;
  } else if (period < 0) {
    period = -period;
    easedRes = (res * static_cast<float>(stepIndex)) / flashes;
  }
  float diff = easedRes - res;
  res += diff * period + finalDecimals;
  return std::min(res, 1.0f);
}
}  // namespace

float Easing::Flash(float t, float overshoot, float period) {
  // The count of runs is whole; fewer than one would divide by zero, so one is the floor.
  float flashes = std::max(1.0f, std::trunc(overshoot));
  t = std::clamp(t, 0.0f, 1.0f);
  // Measured in runs rather than seconds, so the ends come out exact: an odd count lands on 1,
  // an even one on 0.
  const float runs = t * flashes;
  int stepIndex = static_cast<int>(std::ceil(runs));
  float dir = stepIndex % 2 != 0 ? 1.0f : -1.0f;
  float res = dir > 0 ? runs - static_cast<float>(stepIndex - 1) : static_cast<float>(stepIndex) - runs;
  return WeightedFlash(flashes, period, stepIndex, dir, res);
}

float Easing::Evaluate(Ease ease, float t, float overshoot, float period) {
  if (ease == Ease::Flash) return Flash(t, overshoot, period);
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: {
      float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * u * u;
      u -= 1.0f;
      return -0.5f * (u * (u - 2.0f) - 1.0f);
    }
    case Ease::Flash: break;
  }
  return t;
}
