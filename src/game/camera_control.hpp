#pragma once
#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/tween/tween.hpp"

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
  /// On the main menu of a board already standing in its play pose, the picture is drawn
  /// smaller and higher so the menu's buttons leave the user's cannon in view; at the start
  /// it eases back to the full picture.
  void FrameBoardForMenu();
  void FrameBoardForPlay(float seconds);

  /// The menu's picture: its share of the full one and its lift (normalised screen units).
  static constexpr float kMenuLensZoom = 0.8f;
  static constexpr float kMenuLensShift = 0.15f;

  void Start() override;

 private:
  void SnapToPose(int index);
  /// 0 the full picture, 1 the menu's.
  void SetMenuLens(float amount);
  class Camera* LensCamera() const;
  Tween lensTween_;
};
