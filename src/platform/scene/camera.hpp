#pragma once
#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

/// Size of the screen in pixels. Headless runs use a virtual 1080 x 1920 portrait screen;
/// the window writes its drawable size here.
struct Screen {
  static inline int width = 1080;
  static inline int height = 1920;
};

/// A ray with a unit direction.
struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A perspective camera looking down its +z. Screen points are in pixels from the
/// bottom-left corner, as the game's pointer input reports them.
class Camera : public Behaviour {
 public:
  /// The camera the game draws through; the first camera tagged "MainCamera" to wake.
  static inline Camera* main = nullptr;

  /// Vertical field of view in degrees.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.53f, 0.78f, 0.95f, 1.0f};

  /// A zoom and an upward shift applied to the whole picture after the perspective: a point the
  /// plain projection puts at normalised screen position n (-1..1) shows at n * lensZoom, raised
  /// by lensShiftY. Rays, screen points and drawing all go through it, so picking stays true.
  float lensZoom = 1.0f;
  float lensShiftY = 0.0f;

  /// Width over height of the screen (or of a fixed aspect set with SetAspect).
  float aspect() const;
  void SetAspect(float a) { aspectOverride_ = a; }
  void ResetAspect() { aspectOverride_ = 0.0f; }

  /// Ray from the camera through a screen point (pixels, origin bottom-left).
  Ray ScreenPointToRay(const Vector2& screenPoint) const;
  Ray ScreenPointToRay(const Vector3& screenPoint) const { return ScreenPointToRay(Vector2(screenPoint)); }
  /// Screen point of a world point: x, y in pixels from bottom-left, z the depth along forward.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  /// World point at a screen point (pixels) and a depth z along forward.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;

  /// Camera space (after the renderer's z flip) to clip space, the lens included.
  Matrix4x4 projectionMatrix() const;
  /// Tangents of the half angles the screen shows beyond the view axis, the lens included
  /// (the larger of the two vertical sides when the lens shifts the picture).
  float halfTangentX() const;
  float halfTangentY() const;

  /// World to camera space, in the game's left-handed frame (+z forward).
  Matrix4x4 worldToCameraMatrix() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  float aspectOverride_ = 0.0f;
};
