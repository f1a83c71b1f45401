/*
 * Carries out the vector, quaternion and matrix helpers on top of glm, keeping no state between
 * calls. Angles come in and go out in degrees and are radians only around the trigonometric calls.
 * Rotations built from products, matrices or blends pass through Normalize, and a direction too
 * short to normalise gets a fixed answer instead of a division by zero.
 */
#include "platform/core/math.hpp"

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace Vec3 {
float Magnitude(const Vector3& v) { return glm::length(v); }
float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  Vector3 d = target - current;
  float m = glm::length(d);
  if (m <= maxDistance || m == 0.0f) return target;
  return current + d / m * maxDistance;
}
Vector3 Reflect(const Vector3& v, const Vector3& n) { return v - 2.0f * glm::dot(v, n) * n; }
float Angle(const Vector3& a, const Vector3& b) {
  float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
  float d = Mathf::Clamp(glm::dot(a, b) / denom, -1.0f, 1.0f);
  return std::acos(d) * Mathf::Rad2Deg;
}
float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
  float angle = Angle(a, b);
  float s = glm::dot(axis, glm::cross(a, b));
  return s < 0.0f ? -angle : angle;
}
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
  // Dividing by the squared length lets the normal have other lengths than 1: (1, 3, 0) against
  // (0, 2, 0) gives (1, 0, 0).
  float sq = glm::dot(normal, normal);
  if (sq < Mathf::Epsilon) return v;
  return v - normal * (glm::dot(v, normal) / sq);
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  float m = glm::length(v);
  return m > maxLength ? v / m * maxLength : v;
}
}  // namespace Vec3

namespace Quat {
Quaternion Euler(float x, float y, float z) {
  Quaternion qx = glm::angleAxis(x * Mathf::Deg2Rad, Vector3(1, 0, 0));
  Quaternion qy = glm::angleAxis(y * Mathf::Deg2Rad, Vector3(0, 1, 0));
  Quaternion qz = glm::angleAxis(z * Mathf::Deg2Rad, Vector3(0, 0, 1));
  // EulerAngles takes its matrix entries from this product order, so the two must change together.
  return Normalize(qy * qx * qz);
}

static float Wrap360(float deg) {
  // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Values a hair below 360 after rounding read back as 0, as 360 itself would.
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}

Vector3 EulerAngles(const Quaternion& q) {
  glm::mat3 m = ToMatrix(Normalize(q));
  // R[row][col] = m[col][row]. For R = Ry Rx Rz: R12 = -sin x, R02 / R22 = tan y, R10 / R11 = tan z.
  float r12 = m[2][1];
  float sx = Mathf::Clamp(-r12, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole turn into y.
    z = 0.0f;
    // With x at 90 degrees only y - z can be recovered, so Euler(90, 30, 10) reads back as about
    // (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion AngleAxis(float angle, const Vector3& axis) {
  Vector3 n = Vec3::Normalized(axis);
  if (glm::dot(n, n) == 0.0f) return identity;
  return glm::angleAxis(angle * Mathf::Deg2Rad, n);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 z = Vec3::Normalized(forward);
  if (glm::dot(z, z) == 0.0f) return identity;
  Vector3 x = glm::cross(up, z);
  if (glm::dot(x, x) < 1e-12f) {
    // Forward parallel to up: any right vector perpendicular to forward will do.
    x = glm::cross(std::fabs(z.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), z);
  }
  x = glm::normalize(x);
  // Rebuilding y from z and x keeps the axes perpendicular when up leans towards forward.
  Vector3 y = glm::cross(z, x);
  glm::mat3 m(x, y, z);
  return Normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = Vec3::Normalized(from), b = Vec3::Normalized(to);
  if (glm::dot(a, a) == 0.0f || glm::dot(b, b) == 0.0f) return identity;
  float d = glm::dot(a, b);
  if (d > 0.999999f) return identity;
  // Opposite directions have a vanishing cross product and so no axis; a half turn about any
  // perpendicular serves.
  if (d < -0.999999f) {
    Vector3 axis = glm::cross(Vector3(1, 0, 0), a);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vector3(0, 1, 0), a);
    return glm::angleAxis(Mathf::PI, glm::normalize(axis));
  }
  Vector3 c = glm::cross(a, b);
  // This is the half-angle quaternion before scaling: for a right angle, w and the axis part both
  // have length 1, and normalising gives cos 45 for w.
  return Normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  // q and -q are the same rotation; flipping one picks the shorter arc.
  Quaternion bb = glm::dot(a, b) < 0.0f ? -b : b;
  return Normalize(glm::slerp(a, bb, t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and 30 allowed, t is one third.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::fabs(glm::dot(Normalize(a), Normalize(b))), 1.0f);
  // Rotations within about 0.16 degrees count as equal, which makes RotateTowards land exactly on
  // its target.
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}


glm::mat3 ToMatrix(const Quaternion& q) { return glm::mat3_cast(q); }
}  // namespace Quat

Matrix4x4 MakeTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  glm::mat3 r = glm::mat3_cast(rotation);
  Matrix4x4 m(1.0f);
  // Scaling the columns applies scale before rotation, along the object's own axes.
  m[0] = Vector4(r[0] * scale.x, 0.0f);
  m[1] = Vector4(r[1] * scale.y, 0.0f);
  m[2] = Vector4(r[2] * scale.z, 0.0f);
  m[3] = Vector4(position, 1.0f);
  return m;
}
