#include <gtest/gtest.h>

#include "game/camera_control.hpp"
#include "platform/scene/camera.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/scene_fixture.hpp"

class CameraControlTest : public SceneTest {
 protected:
  void TearDown() override {
    Screen::width = 1080;
    Screen::height = 1920;
  }
};

TEST_F(CameraControlTest, FieldOfViewAndTopElementsFollowTheScreenShape) {
  struct Case {
    int width, height;
    float fov;
    float topShift, promoShift;
  } cases[] = {{1080, 1920, 60, 0, 0}, {1080, 2340, 70, -160, -140}, {1080, 2520, 42, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    engine.UnloadScene();
    Screen::width = c.width;
    Screen::height = c.height;
    GameObject* camObject = scene().CreateGameObject("cam");
    auto* cam = camObject->AddComponent<Camera>();
    cam->fieldOfView = 42;
    auto* control = camObject->AddComponent<CameraControl>();
    control->targetCamera = cam;
    auto* top = scene().CreateGameObject("top")->AddComponent<RectTransform>();
    top->SetAnchoredPosition(Vector2(10, 500));
    auto* promo = scene().CreateGameObject("promo")->AddComponent<RectTransform>();
    promo->SetAnchoredPosition(Vector2(0, 300));
    control->topUI = {top};
    control->vmCrossPromo = promo;
    control->SetFOV();
    EXPECT_FLOAT_EQ(cam->fieldOfView, c.fov);
    EXPECT_FLOAT_EQ(top->anchoredPosition().y, 500 + c.topShift);
    EXPECT_FLOAT_EQ(top->anchoredPosition().x, 10);
    EXPECT_FLOAT_EQ(promo->anchoredPosition().y, 300 + c.promoShift);
  }
}

TEST_F(CameraControlTest, MenuPosesSnapAndTheRigReturnsToTheOrigin) {
  GameObject* rig = scene().CreateGameObject("rig");
  rig->transform()->SetPosition(Vector3(5, 5, 5));
  GameObject* camObject = scene().CreateGameObject("cam", rig->transform());
  camObject->tag = "MainCamera";
  camObject->AddComponent<Camera>();
  auto* control = camObject->AddComponent<CameraControl>();
  for (int i = 0; i < 4; ++i) {
    GameObject* pose = scene().CreateGameObject("pose", rig->transform());
    pose->transform()->SetLocalPosition(Vector3(static_cast<float>(i), 2, -3));
    pose->transform()->SetLocalEulerAngles(Vector3(10.0f * i, 0, 0));
    control->cameraAnimation.push_back(pose->transform());
  }
  control->CameraMainMenuBitmap();
  EXPECT_NEAR(camObject->transform()->localPosition().x, 2, 1e-4);
  EXPECT_NEAR(camObject->transform()->localEulerAngles().x, 20, 1e-3);
  EXPECT_NEAR(glm::length(rig->transform()->position()), 0, 1e-4);
}
