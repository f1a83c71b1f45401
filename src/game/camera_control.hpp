#pragma once
#include <vector>

#include "platform/scene/behaviour.hpp"

class RectTransform;

/// Sets the camera's field of view for the screen's shape and moves the camera between the
/// designers' poses: main menus and play.
class CameraControl : public Behaviour {
 public:
  /// Pose markers: 0 country-map menu (and default), 1 play, 2 bitmap and bonus menu, 3 world-map menu.
  std::vector<Transform*> cameraAnimation;
  std::vector<RectTransform*> topUI;
  RectTransform* vmCrossPromo = nullptr;
  /// The camera whose field of view SetFOV chooses (the main camera).
  class Camera* targetCamera = nullptr;

  void SetFOV();
  void CameraMainMenu();
  void CameraMainMenuBitmap();
  void CameraMainMenu_WorldBitMap();
  void CameraZoomToCountry();
  void CameraSnapToCountry();

  void Start() override;

 private:
  void SnapToPose(int index);
};
