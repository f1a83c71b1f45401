#pragma once
#include <gtest/gtest.h>

#include "platform/tween/tween.hpp"
#include "platform/tween/tween_manager.hpp"
#include "support/scene_fixture.hpp"

/// The headless scene fixture, whose engine advances tweens; frames are exactly 1/60 s.
class TweenTest : public SceneTest {
 protected:
  Transform* NewObject(const char* name = "object") { return scene().CreateGameObject(name)->transform(); }
};

inline void ExpectVec3(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}
