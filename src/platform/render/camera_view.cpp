#include "platform/render/camera_view.hpp"

#include <algorithm>

#include "platform/scene/camera.hpp"
#include "platform/scene/transform.hpp"

void CameraView::LookThrough(const Camera& cam, int targetH) {
  const Transform* ct = cam.transform();
  camPos = ct->position();
  camForward = ct->forward();
  camRight = ct->right();
  camUp = ct->up();
  view = kFlipZ * cam.worldToCameraMatrix();
  proj = cam.projectionMatrix();
  viewProj = proj * view;
  pixelsPerUnit = 0.5f * static_cast<float>(targetH) * proj[1][1];  // the lens's zoom included
  // Each plane is a sum or difference of the matrix's last row and another.
  const Matrix4x4 t = glm::transpose(viewProj);
  for (int k = 0; k < 3; ++k) {
    frustum[2 * k] = t[3] + t[k];
    frustum[2 * k + 1] = t[3] - t[k];
  }
  for (Vector4& p : frustum) p /= std::max(1e-12f, glm::length(Vector3(p)));
}
