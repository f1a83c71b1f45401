/*
 * Evaluates the spline and walks it by distance. BuildLengths samples the curve at even parameter
 * steps and sums the chords; Evaluate searches that table for a distance and turns it back into a
 * parameter for PointAtParameter. The table must be rebuilt whenever the points change.
 */
#include "platform/tween/catmull_rom_path.hpp"

#include <algorithm>

namespace {
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}
}  // namespace

Vector3 CatmullRomPath::PointAtParameter(const std::vector<Vector3>& points, float u) {
  const int n = static_cast<int>(points.size());
  if (n == 0) return Vec3::zero;
  if (n == 1) return points[0];
  const int segments = n - 1;
  u = std::clamp(u, 0.0f, 1.0f);
  float f = u * static_cast<float>(segments);
  // Rounding can lift f to the segment count just below u = 1; the cap keeps points[i + 1] in
  // range. With three points, u = 0.625 gives f = 1.25, so segment 1 at t = 0.25.
  int i = std::min(static_cast<int>(f), segments - 1);
  float t = f - static_cast<float>(i);
  if (u >= 1.0f) return points[n - 1];
  const Vector3& p1 = points[i];
  const Vector3& p2 = points[i + 1];
  // The ends have no neighbour; mirroring the next point keeps the tangent along the first and
  // last legs.
  Vector3 p0 = i > 0 ? points[i - 1] : 2.0f * p1 - p2;
  Vector3 p3 = i + 2 < n ? points[i + 2] : 2.0f * p2 - p1;
  return CatmullRom(p0, p1, p2, p3, t);
}

void CatmullRomPath::BuildLengths(const std::vector<Vector3>& points, std::vector<float>& lengths) {
  lengths.clear();
  const int n = static_cast<int>(points.size());
  if (n < 2) return;
  const int samples = (n - 1) * kSamplesPerSegment;
  lengths.push_back(0.0f);
  Vector3 prev = points[0];
  float total = 0.0f;
  for (int k = 1; k <= samples; ++k) {
    Vector3 p = PointAtParameter(points, static_cast<float>(k) / static_cast<float>(samples));
    total += glm::length(p - prev);
    lengths.push_back(total);
    prev = p;
  }
}

Vector3 CatmullRomPath::Evaluate(const std::vector<Vector3>& points, const std::vector<float>& lengths, float s) {
  if (points.size() < 2 || lengths.size() < 2) return points.empty() ? Vec3::zero : points[0];
  const float total = lengths.back();
  // All points coincide, so there is no length to divide into shares.
  if (total <= 0.0f) return points.back();
  s = std::clamp(s, 0.0f, 1.0f);
  if (s >= 1.0f) return points.back();
  const float want = s * total;
  // Finds the first sample beyond the wanted distance. With lengths 0, 1, 3 and want 2, k is 2,
  // frac is 0.5 and the parameter is (1 + 0.5) / 2 = 0.75.
  auto it = std::upper_bound(lengths.begin(), lengths.end(), want);
  int k = std::clamp(static_cast<int>(it - lengths.begin()), 1, static_cast<int>(lengths.size()) - 1);
  float a = lengths[k - 1], b = lengths[k];
  float frac = b > a ? (want - a) / (b - a) : 0.0f;
  const float samples = static_cast<float>(lengths.size() - 1);
  return PointAtParameter(points, (static_cast<float>(k - 1) + frac) / samples);
}
