/*
 * Pins down the conventions the maths helpers keep: angles in degrees, +z forward, +y up,
 * left-handed turns, and Euler angles read back from 0 up to 360. Rotations are mostly judged by
 * where they send an axis or by the angle between them, since a quaternion and its negative are
 * the same rotation.
 */
#include <gtest/gtest.h>

#include "platform/core/math.hpp"

namespace {
void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(MathConventions, YawTurnsForwardClockwiseSeenFromAbove) {
  struct Case {
    float yaw;
    Vector3 facing;
  } cases[] = {{0, {0, 0, 1}}, {90, {1, 0, 0}}, {180, {0, 0, -1}}, {270, {-1, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yaw);
    ExpectVec(Quat::Euler(0, c.yaw, 0) * Vec3::forward, c.facing);
  }
}

TEST(MathConventions, EulerAppliesZThenXThenY) {
  Quaternion q = Quat::Euler(30, 45, 60);
  // The rightmost factor acts first: 60 about z, then 30 about x, then 45 about y.
  Quaternion manual = Quat::AngleAxis(45, Vec3::up) * Quat::AngleAxis(30, Vec3::right) * Quat::AngleAxis(60, Vec3::forward);
  // Equal rotations can have a dot product of 1 or -1, hence the fabs.
  EXPECT_NEAR(std::fabs(glm::dot(q, manual)), 1.0f, 1e-5f);
}

TEST(MathConventions, EulerRoundTripsReadBackInZeroTo360) {
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{0, 270, 0}, {0, 270, 0}},   {{0, -90, 0}, {0, 270, 0}},  {{10, 20, 30}, {10, 20, 30}},
      {{-10, 0, 0}, {350, 0, 0}},   {{45, 300, 5}, {45, 300, 5}}, {{0, 360, 0}, {0, 0, 0}},
      {{0, 0, -45}, {0, 0, 315}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    Vector3 e = Quat::EulerAngles(Quat::Euler(c.in));
    ExpectVec(e, c.out, 2e-3f);
    for (int i = 0; i < 3; ++i) {
      // With its tolerance ExpectVec would take -0.001 for 0; the range check does not.
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
  }
}

TEST(MathConventions, LookRotationIsLeftHandedAndIdentityForZero) {
  Quaternion q = Quat::LookRotation({1, 0, 0});
  ExpectVec(q * Vec3::forward, {1, 0, 0});
  ExpectVec(q * Vec3::up, {0, 1, 0});
  ExpectVec(q * Vec3::right, {0, 0, -1});  // facing +x, the right hand points to -z
  EXPECT_NEAR(Quat::EulerAngles(q).y, 90.0f, 1e-3f);
  Quaternion z = Quat::LookRotation({0, 0, 0});
  // A zero vector has no direction, and the answer is the exact identity, with no tolerance.
  EXPECT_EQ(z, Quat::identity);
  ExpectVec(Quat::LookRotation({0, 0, -1}) * Vec3::forward, {0, 0, -1});
}

TEST(MathConventions, ReflectAndAngle) {
  ExpectVec(Vec3::Reflect({1, -1, 0}, {0, 1, 0}), {1, 1, 0});
  // v - 2(v·n)n: the dot product is -5, so 5 + 10 * -1 gives z = -5.
  ExpectVec(Vec3::Reflect({0, 0, 5}, {0, 0, -1}), {0, 0, -5});
  EXPECT_NEAR(Vec3::Angle({1, 0, 0}, {0, 0, 1}), 90.0f, 1e-4f);
  EXPECT_NEAR(Vec3::Angle({1, 0, 0}, {-1, 0, 0}), 180.0f, 1e-3f);
  EXPECT_EQ(Vec3::Angle({0, 0, 0}, {1, 0, 0}), 0.0f);
  EXPECT_NEAR(Quat::Angle(Quat::Euler(0, 10, 0), Quat::Euler(0, 100, 0)), 90.0f, 1e-3f);
  EXPECT_NEAR(Quat::Angle(Quat::Euler(0, 350, 0), Quat::Euler(0, 10, 0)), 20.0f, 1e-3f);
}

TEST(MathConventions, RotationLerpTakesTheShorterArcAndClamps) {
  // These lie 20 degrees apart through 0, so halfway is 0; the long way round would give 180.
  Quaternion a = Quat::Euler(0, 350, 0), b = Quat::Euler(0, 10, 0);
  EXPECT_NEAR(Quat::EulerAngles(Quat::Lerp(a, b, 0.5f)).y, 0.0f, 1e-2f);
  EXPECT_NEAR(Quat::Angle(Quat::Lerp(a, b, 2.0f), b), 0.0f, 1e-3f);
  EXPECT_NEAR(Quat::Angle(Quat::Lerp(a, b, -1.0f), a), 0.0f, 1e-3f);
}

TEST(MathConventions, ScalarHelpers) {
  // t is clamped to 1, otherwise this would be 5.
  EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
  EXPECT_EQ(Mathf::Lerp(2, 4, 0.5f), 3.0f);
  EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20.0f, 1e-4f);
  // Wraps upward, where fmod would leave -1.
  EXPECT_NEAR(Mathf::Repeat(-1, 360), 359.0f, 1e-4f);
  EXPECT_EQ(Mathf::Sign(0), 1.0f);
}
