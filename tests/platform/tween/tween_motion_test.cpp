/*
 * Plays movement, shake, path, rotation and value tweens for counted frames of 1/60 s and compares
 * the result with values worked out by hand. A test starts its tween, steps to a moment whose
 * eased share is known, such as 15 frames for a quarter of a 1 s run, and checks the target there.
 * It then steps a frame past the duration and checks the end. Mid-run checks allow a small
 * tolerance, while many end checks demand the exact value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/random.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tween_fixture.hpp"

namespace {
// Gives the direction an object faces after turning by this yaw: 0 is +z and 90 is +x. Comparing
// directions avoids mismatches between equal angles, such as 315 and -45.
Vector3 YawForward(float yawDegrees) {
  float r = yawDegrees * Mathf::Deg2Rad;
  return Vector3(std::sin(r), 0.0f, std::cos(r));
}
}  // namespace

TEST_F(TweenTest, JumpHopsOverALinearGroundTrackAndLandsOnTarget) {
  // Worked from: y = lerp(startY, endY, OutQuad(e)) + power * hop, each hop OutQuad up then down.
  struct Case {
    int jumps;
    Ease ease;
    int frames;
    // In the first row x is 4 * 0.25 = 1, and a quarter of the way is halfway up the single hop,
    // so the hop is OutQuad(0.5) = 0.75. With two jumps the same moment is the middle of the first
    // hop, so it stands at its full height of 3.
    Vector3 expected;
  } cases[] = {
      {1, Ease::Linear, 15, {1, 3.125f, 0}},  // 2 * 0.4375 + 3 * 0.75
      {1, Ease::Linear, 30, {2, 4.5f, 0}},    // 2 * 0.75 + 3 at the top
      {2, Ease::Linear, 15, {1, 3.875f, 0}},  // top of the first hop
      {2, Ease::Linear, 30, {2, 1.5f, 0}},    // touching down between the hops
      {1, Ease::Flash, 30, {2, 4.5f, 0}},     // one flash moves like Linear
      {1, Ease::Flash, 61, {4, 2, 0}},
      {2, Ease::OutQuad, 61, {4, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.jumps << " jumps, " << c.frames << " frames");
    Transform* t = NewObject();
    Tween::Jump(t, Vector3(4, 2, 0), 3.0f, c.jumps, 1.0f).SetEase(c.ease);
    Frames(c.frames);
    ExpectVec3(t->position(), c.expected, 2e-3f);
  }
}

TEST_F(TweenTest, ShakeScaleStaysWithinStrengthFadesAndReturnsToItsStart) {
  // Largest distances from the starting scale: over the first 18 frames, over frames 43 to 59, and
  // over the whole run.
  struct Run {
    float maxEarly = 0, maxLate = 0, maxAll = 0;
    Vector3 end;
  };
  auto shake = [&](bool fadeOut) {
    Transform* t = NewObject();
    // A start other than 1 shows that the shake is added to the object's own scale and returns
    // there.
    const Vector3 base(2.0f);
    t->SetLocalScale(base);
    Tween h = Tween::ShakeScale(t, 1.0f, 1.0f, 10, 90.0f, fadeOut);
    Run run;
    for (int frame = 1; frame <= 60; ++frame) {
      Frames(1);
      float d = glm::length(t->localScale() - base);
      run.maxAll = std::max(run.maxAll, d);
      if (frame <= 18) run.maxEarly = std::max(run.maxEarly, d);
      if (frame > 42 && frame < 60) run.maxLate = std::max(run.maxLate, d);
    }
    Frames(1);
    EXPECT_FALSE(h.IsActive());
    run.end = t->localScale();
    return run;
  };
  Run faded = shake(true);
  Run steady = shake(false);
  for (const Run& r : {faded, steady}) {
    EXPECT_LE(r.maxAll, 1.0f + 1e-4f);
    EXPECT_GT(r.maxEarly, 0.5f);
    EXPECT_EQ(r.end, Vector3(2.0f));
  }
  // The shared checks above pass with or without fading; only the size of the late swings tells
  // the two runs apart.
  EXPECT_LT(faded.maxLate, 0.35f);
  EXPECT_GT(steady.maxLate, 0.6f);
}

TEST_F(TweenTest, RecoilShakeIsShortAndRepeatableFromASeed) {
  // The cannon recoil's settings: 0.1 s, strength 0.2, vibrato 100, randomness 200, fading.
  auto run = [&] {
    // Seeding again inside the lambda gives both runs the same random sequence; seeding once
    // outside would let the second run continue where the first left off.
    Random::InitState(99);
    Transform* t = NewObject();
    Tween::ShakeScale(t, 0.1f, 0.2f, 100, 200.0f, true).SetId(3);
    std::vector<Vector3> seen;
    // The shake lasts six frames, so these five all fall inside it, and the two after them carry
    // it past its end.
    for (int i = 0; i < 5; ++i) {
      Frames(1);
      seen.push_back(t->localScale());
      EXPECT_LE(glm::length(t->localScale() - Vec3::one), 0.2f + 1e-4f);
    }
    Frames(2);
    EXPECT_FALSE(Tween::IsTweening(3));
    EXPECT_EQ(t->localScale(), Vec3::one);
    return seen;
  };
  std::vector<Vector3> first = run();
  EXPECT_EQ(first, run());
  // Without this, two runs that never moved the scale would also compare equal.
  EXPECT_NE(first.front(), Vec3::one);
}

TEST_F(TweenTest, PathRunsAtConstantSpeedThroughItsPoints) {
  Transform* line = NewObject("line");
  const Vector3 uneven[] = {{2, 0, 0}, {10, 0, 0}};  // from the origin: legs of 2 and 8
  Tween::Path(line, uneven, 1.0f).SetEase(Ease::Linear);
  Transform* arch = NewObject("arch");
  arch->SetPosition(Vector3(0, 1, 0));
  const Vector3 over[] = {{5, 1, 5}, {10, 1, 0}};
  Tween::Path(arch, over, 1.0f).SetEase(Ease::Linear);
  Frames(15);
  // A quarter of the 10 units is 2.5, already on the second leg. Giving each leg equal time would
  // put x at 1 here.
  EXPECT_NEAR(line->position().x, 2.5f, 0.05f);
  Frames(15);
  EXPECT_NEAR(line->position().x, 5.0f, 0.05f);
  ExpectVec3(arch->position(), Vector3(5, 1, 5), 1e-2f);  // halfway along a symmetric path
  Frames(31);
  EXPECT_EQ(line->position(), Vector3(10, 0, 0));
  EXPECT_EQ(arch->position(), Vector3(10, 1, 0));
}

TEST_F(TweenTest, RotationsTurnTheWayTheirModeSays) {
  struct Case {
    const char* name;
    float startYaw, targetYaw;
    int kind;  // 0: local Euler fast, 1: local Euler beyond 360, 2: local quaternion, 3: world Euler under a parent
    float halfwayYaw, endYaw;  // world yaw
  } cases[] = {
      {"fast takes the short way", 0, 270, 0, 315, 270},
      {"fast across north", 350, 10, 0, 0, 10},
      {"beyond 360 takes the angles as given", 0, 270, 1, 135, 270},
      {"quaternion slerps", 0, 90, 2, 45, 90},
      {"world angles under a turned parent", 0, 90, 3, 60, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* parent = NewObject("parent");
    Transform* t = NewObject("child");
    t->SetParent(parent, false);
    if (c.kind == 3) parent->SetLocalRotation(Quat::Euler(0, 30, 0));
    // Under the parent's 30 degrees the child starts at world yaw 30, so halfway to 90 is 60. A
    // target wrongly taken as local would end at 120. For the other kinds the parent is unturned,
    // and local and world yaw agree.
    t->SetRotation(Quat::Euler(0, c.startYaw + (c.kind == 3 ? 30.0f : 0.0f), 0));
    Tween h;
    switch (c.kind) {
      case 0: h = Tween::LocalRotate(t, Vector3(0, c.targetYaw, 0), 1.0f); break;
      case 1: h = Tween::LocalRotate(t, Vector3(0, c.targetYaw, 0), 1.0f, RotateMode::FastBeyond360); break;
      case 2: h = Tween::LocalRotate(t, Quat::Euler(0, c.targetYaw, 0), 1.0f); break;
      default: h = Tween::Rotate(t, Vector3(0, c.targetYaw, 0), 1.0f); break;
    }
    h.SetEase(Ease::Linear);
    Frames(30);
    ExpectVec3(t->forward(), YawForward(c.halfwayYaw), 1e-3f);
    Frames(31);
    ExpectVec3(t->forward(), YawForward(c.endYaw), 1e-4f);
  }
}

TEST_F(TweenTest, ValueTweensReadTheirStartOnTheFirstFrame) {
  float value = 2.0f;
  Tween::Float([&] { return value; }, [&](float v) { value = v; }, 6.0f, 1.0f).SetEase(Ease::Linear);
  value = 4.0f;  // changed after the call, before the first frame
  Vector2 anchor(0, 0);
  Tween::AnchorPos([&] { return anchor; }, [&](const Vector2& v) { anchor = v; }, Vector2(100, -50), 1.0f)
      .SetEase(Ease::Linear);
  RectTransform* rect = scene().CreateGameObject("panel")->AddComponent<RectTransform>();
  rect->SetAnchoredPosition(Vector2(10, 10));
  Tween::AnchorPos(rect, Vector2(30, 10), 1.0f).SetEase(Ease::Linear);
  Frames(30);
  // Halfway from 4 to 6. A start read at the call would be 2 and give 4 here.
  EXPECT_NEAR(value, 5.0f, 1e-3f);
  EXPECT_NEAR(anchor.x, 50.0f, 1e-2f);
  EXPECT_NEAR(anchor.y, -25.0f, 1e-2f);
  EXPECT_NEAR(rect->anchoredPosition().x, 20.0f, 1e-2f);
  EXPECT_TRUE(Tween::IsTweeningTarget(rect));
  // Only the rect's own tween counts: the other two work through getters and setters, so they run
  // on to their ends while the rect stays at 20.
  EXPECT_EQ(Tween::KillTarget(rect), 1);
  Frames(31);
  EXPECT_EQ(value, 6.0f);
  EXPECT_EQ(anchor, Vector2(100, -50));
  EXPECT_NEAR(rect->anchoredPosition().x, 20.0f, 1e-2f);
}
