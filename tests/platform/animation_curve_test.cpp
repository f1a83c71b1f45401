#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/animation_curve.hpp"

namespace {
struct Sample {
  float time, expected;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
  for (const Sample& s : samples) {
    SCOPED_TRACE(testing::Message() << "time " << s.time);
    EXPECT_NEAR(curve.Evaluate(s.time), s.expected, 1e-5f);
  }
}
}  // namespace

// Values worked by hand from the cubic Hermite basis h00 = 2t^3 - 3t^2 + 1, h10 = t^3 - 2t^2 + t,
// h01 = -2t^3 + 3t^2, h11 = t^3 - t^2, with tangents scaled by the span's length.
TEST(AnimationCurve, HermiteSpansMatchWorkedValues) {
  ExpectSamples(AnimationCurve::Linear(0, 0, 1, 10), {{0.25f, 2.5f}, {0.5f, 5.0f}, {0.9f, 9.0f}});
  // Flat ends: 3t^2 - 2t^3.
  ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1), {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}});
  // Span of 2 s leaving with slope 1, arriving flat: at the middle 0.125 * 2 * 1 + 0.5 * 4.
  ExpectSamples(AnimationCurve({{0, 0, 0, 1}, {2, 4, 0, 0}}), {{1.0f, 2.25f}});
  // Three keys: the second span starts on the middle key and uses its out tangent and the last
  // key's in tangent: 0.5 * 1 + 0.5 * -1 + (-0.125) * 2 * -1.
  AnimationCurve three({{0, 0, 0, 0}, {1, 1, 0, 0}, {3, -1, -1, -1}});
  ExpectSamples(three, {{1.0f, 1.0f}, {2.0f, 0.25f}, {0.5f, 0.5f}});
  // Linear from 2 s to 4 s, evaluated away from zero.
  ExpectSamples(AnimationCurve::Linear(2, 1, 4, 3), {{3.0f, 2.0f}, {3.5f, 2.5f}});
}

TEST(AnimationCurve, HoldsEndValuesOutsideItsKeys) {
  AnimationCurve curve({{1, 5, 0, 3}, {2, 7, 3, 0}});
  ExpectSamples(curve, {{-10.0f, 5.0f}, {1.0f, 5.0f}, {2.0f, 7.0f}, {50.0f, 7.0f}});
  ExpectSamples(AnimationCurve({{0.5f, 3, 9, 9}}), {{-1.0f, 3.0f}, {0.5f, 3.0f}, {4.0f, 3.0f}});
  ExpectSamples(AnimationCurve::Constant(0, 1, 0.4f), {{0.3f, 0.4f}, {2.0f, 0.4f}});
  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

TEST(AnimationCurve, KeysAreKeptInTimeOrder) {
  AnimationCurve curve({{2, 20, 0, 0}, {0, 0, 0, 0}});
  curve.AddKey({1, 10, 0, 0});
  curve.AddKey({3, 30, 0, 0});
  ASSERT_EQ(curve.length(), 4);
  for (int i = 0; i < curve.length(); ++i) EXPECT_EQ(curve.keys()[i].time, static_cast<float>(i));
  ExpectSamples(curve, {{1.0f, 10.0f}, {0.5f, 5.0f}, {2.5f, 25.0f}});
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValueUntilTheNextKey) {
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve stepped({{0, 1, 0, inf}, {1, 2, inf, 0}, {2, 4, 0, 0}});
  ExpectSamples(stepped, {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.999f, 1.0f}, {1.0f, 2.0f}, {1.5f, 3.0f}});
}

TEST(AnimationCurve, NaNTimeReadsTheFirstKey) {
  AnimationCurve curve({{0, 1, 0, 0}, {1, 2, 0, 0}, {2, 3, 0, 0}});
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}
