/*
 * Fits the view to the screen's shape, puts the camera at marker poses and frames the menu picture
 * through lens values kept apart from the pose. The main-menu methods snap to a marker and also
 * reset the camera's parent; the zoom to play tweens instead. The lens ease is held in lensTween_,
 * so either framing call can stop it before setting its own values.
 */
#include "game/camera_control.hpp"

#include "platform/scene/camera.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/rect_transform.hpp"

void CameraControl::Start() { SetFOV(); }

void CameraControl::SetFOV() {
  Camera* cam = targetCamera ? targetCamera : Camera::main;
  if (!cam) return;
  float a = cam->aspect();
  // A 1080 by 1920 screen gives 0.5625 and takes 60; 1080 by 2340 gives about 0.46 and takes 70.
  if (a >= 0.56f) {
    cam->fieldOfView = 60.0f;
  } else if (a >= 0.45f) {
    cam->fieldOfView = 70.0f;
    for (RectTransform* r : topUI) {
      if (!r) continue;
      Vector2 p = r->anchoredPosition();
      // The shift counts from the current place, so running SetFOV again would lower the elements
      // by another 160.
      r->SetAnchoredPosition(Vector2(p.x, p.y - 160.0f));
    }
    if (vmCrossPromo) vmCrossPromo->SetAnchoredPosition(vmCrossPromo->anchoredPosition() - Vector2(0.0f, 140.0f));
  }
}

void CameraControl::SnapToPose(int index) {
  if (index < 0 || index >= static_cast<int>(cameraAnimation.size()) || !cameraAnimation[index]) return;
  Transform* pose = cameraAnimation[index];
  transform()->SetLocalEulerAngles(pose->localEulerAngles());
  transform()->SetLocalPosition(pose->localPosition());
}

static void ResetRig() {
  Camera* cam = Camera::main;
  if (!cam) return;
  Transform* rig = cam->transform()->parent();
  if (!rig) return;
  // Clears whatever moved or turned the parent, so it does not add to the menu pose.
  rig->SetPosition(Vector3(0.0f));
  rig->SetEulerAngles(Vector3(0.0f));
}

void CameraControl::CameraMainMenu() {
  SnapToPose(0);
  ResetRig();
}

void CameraControl::CameraMainMenuBitmap() {
  SnapToPose(2);
  ResetRig();
}

void CameraControl::CameraMainMenu_WorldBitMap() {
  SnapToPose(3);
  ResetRig();
}

void CameraControl::CameraZoomToCountry() {
  if (cameraAnimation.size() < 2 || !cameraAnimation[1]) return;
  Transform* pose = cameraAnimation[1];
  Tween::LocalRotate(transform(), pose->localEulerAngles(), 2.0f).SetEase(Ease::InOutSine);
  Tween::LocalMove(transform(), pose->localPosition(), 2.0f).SetEase(Ease::InOutSine);
}

void CameraControl::CameraSnapToCountry() { SnapToPose(1); }

Camera* CameraControl::LensCamera() const { return targetCamera ? targetCamera : Camera::main; }

void CameraControl::SetMenuLens(float amount) {
  Camera* cam = LensCamera();
  if (!cam) return;
  // Amount 1 gives zoom 0.8 and shift 0.15, 0.5 gives 0.9 and 0.075, and 0 gives the neutral 1 and
  // 0.
  cam->lensZoom = 1.0f + (kMenuLensZoom - 1.0f) * amount;
  cam->lensShiftY = kMenuLensShift * amount;
}

void CameraControl::FrameBoardForMenu() {
  lensTween_.Stop();
  SetMenuLens(1.0f);
}

void CameraControl::FrameBoardForPlay(float seconds) {
  lensTween_.Stop();
  Camera* cam = LensCamera();
  if (!cam || cam->lensShiftY == 0.0f || seconds <= 0.0f) {
    SetMenuLens(0.0f);
    return;
  }
  // Recovers the amount from the present shift, so an ease stopped halfway, at 0.075, resumes from
  // 0.5 without a jump.
  const float from = cam->lensShiftY / kMenuLensShift;
  lensTween_ = Tween::Float(from, 0.0f, seconds, [this](float a) { SetMenuLens(a); }).SetEase(Ease::InOutSine);
}
