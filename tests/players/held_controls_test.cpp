#include <gtest/gtest.h>

#include "game/developer_keys.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/game_object.hpp"
#include "players/held_controls.hpp"
#include "support/scene_fixture.hpp"

namespace {
class HeldControlsTest : public SceneTest {
 protected:
  ~HeldControlsTest() override { DeveloperKeys::enabled = false; }
  // A camera tilted down onto the floor and turned to look along yaw degrees.
  void LookFrom(float yaw) {
    GameObject* go = scene().CreateGameObject("Main Camera");
    go->tag = "MainCamera";
    go->AddComponent<Camera>();
    go->transform()->SetEulerAngles(Vector3(60.0f, yaw, 0.0f));
  }
  static void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
};

TEST_F(HeldControlsTest, AHeldDirectionMovesTheFingerAcrossTheFloorAsTheScreenShowsIt) {
  LookFrom(90.0f);  // looking along +x: screen up is +x on the floor, screen right is -z
  ASSERT_NE(Camera::main, nullptr);
  struct Case {
    Vector2 held;
    bool map90;
    Vector3 velocity;
  } cases[] = {
      {{0, 1}, false, {10, 0, 0}},
      {{1, 0}, false, {0, 0, -10}},
      {{-1, 0}, false, {0, 0, 10}},
      // On a 90-degree board the touch points come with x and z exchanged, so does the finger.
      {{0, 1}, true, {0, 0, 10}},
      {{1, 0}, true, {-10, 0, 0}},
  };
  for (const Case& c : cases) ExpectNear(HeldControls::FingerVelocity(c.held, 10.0f, c.map90), c.velocity);
}

TEST_F(HeldControlsTest, TheLettersAimOnlyWhileTheyAreNotDeveloperKeys) {
  Input::KeyDown(KeyCode::D);
  EXPECT_EQ(HeldControls::Direction(), Vector2(1.0f, 0.0f));
  // With --dev, D erases the store; it must not also steer.
  DeveloperKeys::enabled = true;
  EXPECT_EQ(HeldControls::Direction(), Vector2(0.0f, 0.0f));
  Input::KeyDown(KeyCode::RightArrow);
  EXPECT_EQ(HeldControls::Direction(), Vector2(1.0f, 0.0f));
}
}  // namespace
