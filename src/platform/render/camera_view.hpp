#pragma once
#include "platform/core/math.hpp"

class Camera;

// The game's frame is left-handed (+z forward); OpenGL's eye space looks down -z. Mirroring z
// after the world-to-camera transform is the one place the two meet.
inline const Matrix4x4 kFlipZ = glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f));

/// What the frame's camera sees from where: its axes, its matrices in OpenGL's terms, the
/// planes of its view for culling and how many pixels a unit spans. Kept from the last frame
/// with a camera when a frame has none.
struct CameraView {
  Matrix4x4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
  Vector4 frustum[6];  // the view's planes, inside where dot(plane, (p, 1)) >= 0
  Vector3 camPos{0.0f}, camRight{1, 0, 0}, camUp{0, 1, 0}, camForward{0, 0, 1};
  float pixelsPerUnit = 1.0f;  // a unit's height in pixels at a depth of one

  /// Takes the camera's place and lens, for a target targetH pixels high.
  void LookThrough(const Camera& cam, int targetH);
};
