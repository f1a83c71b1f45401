#pragma once
// Vector and rotation helpers in the game's conventions: left-handed, y up, +z forward,
// angles in degrees, Euler angles applied z, then x, then y (R = Ry * Rx * Rz).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <algorithm>
#include <cmath>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  bool operator==(const Color&) const = default;
  /// Builds a colour from 0..255 channels.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static Color Lerp(const Color& a, const Color& b, float t);
  /// Channel by channel, alpha too: a tint applied to a colour.
  static constexpr Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
/// a + (b - a) * t with t clamped to 0..1.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Where v lies between a and b, clamped to 0..1; 0 when a equals b.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
/// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
/// v wrapped into [0, length).
inline float Repeat(float v, float length) { return Clamp(v - std::floor(v / length) * length, 0.0f, length); }
inline float PingPong(float v, float length) {
  v = Repeat(v, length * 2.0f);
  return length - std::fabs(v - length);
}
/// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
}  // namespace Mathf

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};

/// Unit vector of v, or zero for a (near) zero vector. Inline, as Quat's small helpers below: a
/// steering shot calls them several times a frame, and a call hands its vector over through
/// memory the callee cannot read back at once.
inline Vector3 Normalized(const Vector3& v) {
  float m = glm::length(v);
  return m > 1e-5f ? v / m : Vector3(0.0f);
}
float Magnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
/// v mirrored about the plane with unit normal n.
Vector3 Reflect(const Vector3& v, const Vector3& n);
/// Unsigned angle between two directions in degrees (0 for a zero vector).
float Angle(const Vector3& a, const Vector3& b);
/// Angle from a to b around axis, in (-180, 180]; positive is clockwise seen from the axis tip
/// in the left-handed frame (the same sense as a positive Euler yaw).
float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
}  // namespace Vec3

namespace Quat {
inline const Quaternion identity{1, 0, 0, 0};

/// Rotation from Euler angles in degrees, applied z, then x, then y.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
/// Euler angles in degrees of q, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
/// Rotation of angle degrees around axis (normalised inside).
Quaternion AngleAxis(float angle, const Vector3& axis);
/// Rotation whose +z faces forward and whose +y lies toward up; identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
/// Rotation that turns direction from into direction to.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
/// q scaled to unit length; identity for a zero quaternion.
inline Quaternion Normalize(const Quaternion& q) {
  float len = std::sqrt(glm::dot(q, q));
  if (len < 1e-12f) return identity;
  return Quaternion(q.w / len, q.x / len, q.y / len, q.z / len);
}
/// Normalised lerp along the shorter arc, t clamped to 0..1.
inline Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  Quaternion bb = glm::dot(a, b) < 0.0f ? -b : b;
  Quaternion r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
  return Normalize(r);
}
/// Spherical lerp along the shorter arc, t clamped to 0..1.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
/// Unsigned angle between two rotations in degrees.
float Angle(const Quaternion& a, const Quaternion& b);
inline Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
/// Rotation matrix of q (column-major, as glm).
glm::mat3 ToMatrix(const Quaternion& q);
}  // namespace Quat

/// TRS matrix from a position, rotation and scale.
Matrix4x4 MakeTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
