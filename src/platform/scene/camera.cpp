#include "platform/scene/camera.hpp"

#include "platform/scene/game_object.hpp"

float Camera::aspect() const {
  if (aspectOverride_ > 0.0f) return aspectOverride_;
  return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 1.0f;
}

void Camera::Awake() {
  if (!main || gameObject()->CompareTag("MainCamera")) {
    if (!main || !main->gameObject()->CompareTag("MainCamera")) main = this;
  }
}

void Camera::OnDestroy() {
  if (main == this) main = nullptr;
}

Ray Camera::ScreenPointToRay(const Vector2& sp) const {
  float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  float nx = 2.0f * sp.x / static_cast<float>(Screen::width) - 1.0f;
  float ny = 2.0f * sp.y / static_cast<float>(Screen::height) - 1.0f;
  Vector3 local(nx * tanHalf * aspect(), ny * tanHalf, 1.0f);
  Ray r;
  r.origin = transform()->position();
  r.direction = Vec3::Normalized(transform()->rotation() * local);
  return r;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 local = Quat::Inverse(transform()->rotation()) * (world - transform()->position());
  float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  if (std::fabs(local.z) < 1e-6f) return {0, 0, 0};
  float nx = local.x / (local.z * tanHalf * aspect());
  float ny = local.y / (local.z * tanHalf);
  return {(nx + 1.0f) * 0.5f * Screen::width, (ny + 1.0f) * 0.5f * Screen::height, local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& sp) const {
  float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  float nx = 2.0f * sp.x / static_cast<float>(Screen::width) - 1.0f;
  float ny = 2.0f * sp.y / static_cast<float>(Screen::height) - 1.0f;
  Vector3 local(nx * tanHalf * aspect() * sp.z, ny * tanHalf * sp.z, sp.z);
  return transform()->position() + transform()->rotation() * local;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  return glm::inverse(MakeTRS(transform()->position(), transform()->rotation(), Vector3(1.0f)));
}
