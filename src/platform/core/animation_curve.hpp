#pragma once
#include <vector>

/// One key of an AnimationCurve: value at time with incoming and outgoing slopes.
struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

/// Keyframed Hermite curve; outside its keys it holds the first or last value. Tangents are
/// slopes in value per second; an infinite tangent on either side of a span holds the span's
/// first value until the next key (a stepped key).
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  /// A curve from (t0, v0) to (t1, v1) with flat ends, like the original engine's EaseInOut.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// A constant curve.
  static AnimationCurve Constant(float t0, float t1, float value);

  /// Value at time; 0 for a curve with no keys.
  float Evaluate(float time) const;
  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

 private:
  std::vector<Keyframe> keys_;
};
