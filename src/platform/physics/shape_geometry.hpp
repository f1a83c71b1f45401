#pragma once
#include "platform/core/math.hpp"

/// A collider's volume in world space. The physics layer decides trigger overlaps and answers
/// ray and sphere casts with these exact tests instead of Bullet's general narrow phase.
struct ShapeGeometry {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Sphere;
  /// Centre of the volume in world space.
  Vector3 center{0.0f};
  /// Columns are the volume's own x, y and z axes in world space (orthonormal).
  glm::mat3 axes{1.0f};
  /// Box: half the world size along each own axis.
  Vector3 halfExtents{0.0f};
  /// Sphere and capsule: world radius.
  float radius = 0.0f;
  /// Capsule: half the length of its inner segment (half height minus radius, at least 0).
  float halfSegment = 0.0f;
  /// Capsule: own axis 0 (x), 1 (y) or 2 (z) the segment runs along.
  int axis = 1;

  /// Capsule segment ends in world space.
  Vector3 SegmentA() const { return center - axes[axis] * halfSegment; }
  Vector3 SegmentB() const { return center + axes[axis] * halfSegment; }
};

/// Result of a cast: distance travelled along the direction, contact point on the volume's
/// surface and the surface normal there (pointing back toward the caster).
struct ShapeCastHit {
  float distance = 0.0f;
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
};

namespace ShapeTests {
/// True when the two closed volumes share at least one point.
bool Overlap(const ShapeGeometry& a, const ShapeGeometry& b);
/// Squared distance from a point to the volume (0 inside).
float DistanceSquared(const ShapeGeometry& s, const Vector3& p);
/// Sweeps a sphere of radius castRadius (0 for a ray) from origin along the unit direction for
/// at most maxDistance. A cast that starts touching or inside the volume reports nothing, as
/// the original engine's casts do.
bool Cast(const ShapeGeometry& s, const Vector3& origin, const Vector3& direction, float castRadius,
          float maxDistance, ShapeCastHit& hit);
}  // namespace ShapeTests
