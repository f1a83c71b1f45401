/*
 * Evaluates keyframed curves by finding the two keys around a time and blending them with the
 * cubic Hermite polynomials. The constructor and AddKey keep the keys sorted by time, which the
 * binary search in Evaluate relies on.
 */
#include "platform/core/animation_curve.hpp"
#include <algorithm>
#include <cmath>

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Two keys at the same time get slope 0 instead of a division by zero.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
  // A key whose time is already present goes after the existing ones.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(it, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // Written as a negation so that a NaN time reads the first key rather than searching past the end.
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The two checks above leave time strictly inside the keys, so the result is neither begin nor
  // end and the key before it exists.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  // An infinite tangent marks a stepped key: the value holds until the next key.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  float t = (time - k0.time) / dt;
  float t2 = t * t, t3 = t2 * t;
  float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
  // Tangents are per second while t runs 0..1, hence the factor dt. For Linear from (0, 0) to (2,
  // 4) at time 1 the terms are 0 + 0.5 + 2 - 0.5 = 2.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}
