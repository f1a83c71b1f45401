#include <gtest/gtest.h>

#include "tween_fixture.hpp"

namespace {
struct EaseCase {
  const char* name;
  Ease ease;
  float flashes;  // 0: SetEase without an overshoot
  float at25, at50, at75, end;  // x of a move from 0 to 10 over 1 s
};

// Worked by hand: InSine 1 - cos(pi t / 2), OutSine sin(pi t / 2), InOutSine (1 - cos(pi t)) / 2,
// OutQuad t (2 - t); Flash runs to the end and back once per flash, straight.
const EaseCase kEaseCases[] = {
    {"Linear", Ease::Linear, 0, 2.5f, 5.0f, 7.5f, 10.0f},
    {"InSine", Ease::InSine, 0, 0.761205f, 2.928932f, 6.173166f, 10.0f},
    {"OutSine", Ease::OutSine, 0, 3.826834f, 7.071068f, 9.238795f, 10.0f},
    {"InOutSine", Ease::InOutSine, 0, 1.464466f, 5.0f, 8.535534f, 10.0f},
    {"OutQuad", Ease::OutQuad, 0, 4.375f, 7.5f, 9.375f, 10.0f},
    // With its default settings the flash count is the default overshoot's whole part: one.
    {"FlashDefault", Ease::Flash, 0, 2.5f, 5.0f, 7.5f, 10.0f},
    {"FlashTwice", Ease::Flash, 2, 5.0f, 10.0f, 5.0f, 0.0f},
    {"FlashThrice", Ease::Flash, 3, 7.5f, 5.0f, 2.5f, 10.0f},
    // The whole part counts, and a count below one is one.
    {"FlashTwoPointNine", Ease::Flash, 2.9f, 5.0f, 10.0f, 5.0f, 0.0f},
    {"FlashZero", Ease::Flash, 0.5f, 2.5f, 5.0f, 7.5f, 10.0f},
};
}  // namespace

TEST_F(TweenTest, EasesGiveWorkedValuesAtKnownTimes) {
  for (const EaseCase& c : kEaseCases) {
    SCOPED_TRACE(c.name);
    Transform* t = NewObject();
    Tween h = Tween::Move(t, Vector3(10, 0, 0), 1.0f);
    if (c.flashes > 0) {
      h.SetEase(c.ease, c.flashes);
    } else {
      h.SetEase(c.ease);
    }
    const float expected[] = {c.at25, c.at50, c.at75};
    for (float x : expected) {
      Frames(15);
      EXPECT_NEAR(t->position().x, x, 1e-3f);
    }
    Frames(16);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(t->position().x, c.end);
  }
}

TEST_F(TweenTest, NoEaseSetMeansOutQuad) {
  Transform* t = NewObject();
  Tween::Scale(t, 0.0f, 1.0f);
  Frames(30);
  ExpectVec3(t->localScale(), Vector3(0.25f), 1e-3f);
}

TEST_F(TweenTest, CurveEaseIsStretchedOverTheDuration) {
  // A curve over 0..2 s with flat ends, read at the same share of the tween's 1 s.
  Transform* t = NewObject();
  Tween::LocalMove(t, Vector3(0, 10, 0), 1.0f).SetEase(AnimationCurve::EaseInOut(0, 0, 2, 1));
  Frames(15);
  EXPECT_NEAR(t->localPosition().y, 1.5625f, 1e-3f);
  Frames(15);
  EXPECT_NEAR(t->localPosition().y, 5.0f, 1e-3f);
  Frames(31);
  EXPECT_EQ(t->localPosition().y, 10.0f);
}

TEST(Easing, EndsAndFlashPeriodsStayInRange) {
  for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                 Ease::InOutQuad, Ease::Flash}) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
  }
  EXPECT_NEAR(Easing::Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
  EXPECT_NEAR(Easing::Evaluate(Ease::InOutQuad, 0.75f), 0.875f, 1e-6f);
  // A damping or growing period reshapes the runs but never passes the end value.
  for (float period : {-1.0f, -0.5f, 0.5f, 1.0f}) {
    for (int i = 0; i <= 100; ++i) {
      float v = Easing::Flash(static_cast<float>(i) / 100.0f, 4.0f, period);
      EXPECT_TRUE(std::isfinite(v));
      EXPECT_LE(v, 1.0f);
    }
  }
}
