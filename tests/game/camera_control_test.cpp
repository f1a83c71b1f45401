/*
 * Checks how CameraControl fits the view to the screen shape, snaps to menu poses and shrinks and
 * raises the picture for the menu. The tests wire the camera, poses and top elements by hand, call
 * one method and compare transforms or projected points. Screen size is shared static state, so
 * the fixture puts it back after each test.
 */
#include <gtest/gtest.h>

#include "game/camera_control.hpp"
#include "platform/scene/camera.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/scene_fixture.hpp"

class CameraControlTest : public SceneTest {
 protected:
  // Without this the last case's 1080 by 2520 would carry over into later tests in the same run.
  void TearDown() override {
    Screen::width = 1080;
    Screen::height = 1920;
  }
};

TEST_F(CameraControlTest, FieldOfViewAndTopElementsFollowTheScreenShape) {
  // Height over width is about 1.78, 2.17 and 2.33. The last shape matches no setting, so the
  // camera keeps its earlier 42 and the elements stay put.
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
    // A value that neither of the matched shapes uses, so an untouched camera can be told from a
    // set one.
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
    // The shift is added to the element's own position, for example 500 - 160 = 340 on the 2340
    // screen, and x is left alone.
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
  // Each pose encodes its index: x is i and the pitch is 10 * i. Reading x = 2 and 20 degrees
  // below therefore shows that entry 2 was taken, and no frame runs in between, so the camera
  // snaps.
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

// The menu's smaller, higher picture must move drawing and picking alike, or a tap on the
// menu's board would land beside what it shows; at the start it eases back to the full picture.
TEST_F(CameraControlTest, TheMenuLensMovesDrawingAndPickingAlikeAndEasesOutAtTheStart) {
  GameObject* camObject = scene().CreateGameObject("cam");
  camObject->tag = "MainCamera";
  auto* cam = camObject->AddComponent<Camera>();
  camObject->transform()->SetPosition(Vector3(0, 20, -12));
  camObject->transform()->SetEulerAngles(Vector3(60, 0, 0));
  auto* control = camObject->AddComponent<CameraControl>();
  control->targetCamera = cam;
  const Vector3 board(3, 0, 4);
  // Taken before the lens is applied, as the reference for both the menu view and the return to
  // play.
  const Vector3 plain = cam->WorldToScreenPoint(board);

  control->FrameBoardForMenu();
  EXPECT_FLOAT_EQ(cam->lensZoom, CameraControl::kMenuLensZoom);
  EXPECT_FLOAT_EQ(cam->lensShiftY, CameraControl::kMenuLensShift);
  const Vector3 lensed = cam->WorldToScreenPoint(board);
  // Smaller about the middle and raised.
  const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  EXPECT_NEAR(lensed.x - 0.5f * w, (plain.x - 0.5f * w) * CameraControl::kMenuLensZoom, 0.05f);
  // The offset from the middle is scaled first and then raised by a share of half the height. With
  // a zoom of 0.8 and a shift of 0.1 on a 1920 screen, an offset of 100 pixels would become 80 +
  // 96 = 176.
  EXPECT_NEAR(lensed.y - 0.5f * h, (plain.y - 0.5f * h) * CameraControl::kMenuLensZoom + 0.5f * h * CameraControl::kMenuLensShift, 0.05f);
  // The drawn point is where the screen point says.
  const Matrix4x4 flipZ = glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f));
  // Repeats the drawing path by hand: view, z mirrored, projection, then the divide by w. Clip
  // values from -1 to 1 map to 0 up to the screen size, so 0 lands in the middle.
  const glm::vec4 clip = cam->projectionMatrix() * flipZ * cam->worldToCameraMatrix() * glm::vec4(board, 1.0f);
  EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f * w, lensed.x, 0.05f);
  EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f * h, lensed.y, 0.05f);
  // A tap there picks the point.
  const Ray ray = cam->ScreenPointToRay(Vector2(lensed));
  // The ray's distance to the floor plane y = 0, where the board point lies: an origin at height
  // 20 and a direction y of -0.8 give t = 25.
  const float t = -ray.origin.y / ray.direction.y;
  EXPECT_NEAR(glm::length(ray.GetPoint(t) - board), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(cam->ScreenToWorldPoint(lensed) - board), 0.0f, 1e-3f);

  control->FrameBoardForPlay(0.6f);
  // Five frames fall inside the 0.6 seconds, so the shift must lie strictly between its two ends;
  // 60 more frames finish the move.
  Frames(5);
  EXPECT_GT(cam->lensShiftY, 0.0f) << "it eases, it does not jump";
  EXPECT_LT(cam->lensShiftY, CameraControl::kMenuLensShift);
  Frames(60);
  EXPECT_FLOAT_EQ(cam->lensZoom, 1.0f);
  EXPECT_FLOAT_EQ(cam->lensShiftY, 0.0f);
  // With zoom 1 and shift 0 the lens must have no effect left on the projection.
  EXPECT_NEAR(glm::length(cam->WorldToScreenPoint(board) - plain), 0.0f, 1e-3f);
}
