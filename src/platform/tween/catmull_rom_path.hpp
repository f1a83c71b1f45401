#pragma once
#include <vector>

#include "platform/core/math.hpp"

/// A smooth curve through every point of a list (a Catmull-Rom spline whose ends are extended by
/// mirroring), walked at constant speed. Works in buffers the caller owns, so a pooled tween
/// reuses their capacity.
class CatmullRomPath {
 public:
  /// Samples per segment of the table that maps distance along the path to the curve parameter.
  static constexpr int kSamplesPerSegment = 10;

  /// Fills lengths with the cumulative distance at each sample of the curve through points.
  static void BuildLengths(const std::vector<Vector3>& points, std::vector<float>& lengths);
  /// Point at the share s (0..1) of the path's length; the first point for fewer than two.
  static Vector3 Evaluate(const std::vector<Vector3>& points, const std::vector<float>& lengths, float s);
  /// Point at parameter u (0..1 over the whole spline, each segment an equal share).
  static Vector3 PointAtParameter(const std::vector<Vector3>& points, float u);
};
