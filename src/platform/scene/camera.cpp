/*
 * Converts between world space and screen pixels for a perspective camera whose finished picture
 * can also be zoomed and shifted. Points going to the screen get the zoom first and the shift
 * second; UnLens undoes both for the way back. The projection matrix, the point conversions and
 * the half tangents must agree on this order, or picking drifts away from what is drawn.
 */
#include "platform/scene/camera.hpp"

#include "platform/scene/game_object.hpp"

float Camera::aspect() const {
  if (aspectOverride_ > 0.0f) return aspectOverride_;
  return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 1.0f;
}

void Camera::Awake() {
  if (!main || gameObject()->CompareTag("MainCamera")) {
    // The first camera to wake takes an empty main even without the tag; a tagged one then
    // replaces it, but never another tagged one.
    if (!main || !main->gameObject()->CompareTag("MainCamera")) main = this;
  }
}

void Camera::OnDestroy() {
  if (main == this) main = nullptr;
}

namespace {
// Normalised screen position (-1..1) of a pixel, taken back through the lens.
Vector2 UnLens(const Camera& cam, const Vector2& sp) {
  float nx = 2.0f * sp.x / static_cast<float>(Screen::width) - 1.0f;
  float ny = 2.0f * sp.y / static_cast<float>(Screen::height) - 1.0f;
  const float zoom = cam.lensZoom > 0.0f ? cam.lensZoom : 1.0f;
  // Undoes the shift before the zoom, the reverse of drawing: with zoom 2 and shift 0.5, 0.25 is
  // drawn at 0.25 * 2 + 0.5 = 1, and (1 - 0.5) / 2 gives 0.25 again.
  return {nx / zoom, (ny - cam.lensShiftY) / zoom};
}
}  // namespace

Matrix4x4 Camera::projectionMatrix() const {
  Matrix4x4 proj = glm::perspective(fieldOfView * Mathf::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
  if (lensZoom == 1.0f && lensShiftY == 0.0f) return proj;
  Matrix4x4 lens(1.0f);
  lens[0][0] = lensZoom;
  lens[1][1] = lensZoom;
  lens[3][1] = lensShiftY;  // times w: a shift of the normalised picture
  return lens * proj;
}

float Camera::halfTangentX() const {
  const float zoom = lensZoom > 0.0f ? lensZoom : 1.0f;
  return std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * aspect() / zoom;
}

float Camera::halfTangentY() const {
  const float zoom = lensZoom > 0.0f ? lensZoom : 1.0f;
  // The shift makes one vertical side reach further: at zoom 1 and shift 0.2 the bottom edge, -1,
  // unlenses to -1.2, hence the factor 1.2.
  return std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * (1.0f + std::fabs(lensShiftY)) / zoom;
}

Ray Camera::ScreenPointToRay(const Vector2& sp) const {
  float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  const Vector2 n = UnLens(*this, sp);
  const float nx = n.x, ny = n.y;
  Vector3 local(nx * tanHalf * aspect(), ny * tanHalf, 1.0f);
  Ray r;
  r.origin = transform()->position();
  r.direction = Vec3::Normalized(transform()->rotation() * local);
  return r;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 local = Quat::Inverse(transform()->rotation()) * (world - transform()->position());
  float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  // A point level with the camera has no projection and would divide by zero. Points behind it do
  // pass, with a negative z the caller can test.
  if (std::fabs(local.z) < 1e-6f) return {0, 0, 0};
  float nx = local.x / (local.z * tanHalf * aspect()) * lensZoom;
  float ny = local.y / (local.z * tanHalf) * lensZoom + lensShiftY;
  return {(nx + 1.0f) * 0.5f * Screen::width, (ny + 1.0f) * 0.5f * Screen::height, local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& sp) const {
  float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  const Vector2 n = UnLens(*this, Vector2(sp));
  const float nx = n.x, ny = n.y;
  // z is depth along forward, not distance along the ray, so x and y grow in proportion to it.
  Vector3 local(nx * tanHalf * aspect() * sp.z, ny * tanHalf * sp.z, sp.z);
  return transform()->position() + transform()->rotation() * local;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Unit scale keeps the object's own scale out of the view.
  return glm::inverse(MakeTRS(transform()->position(), transform()->rotation(), Vector3(1.0f)));
}
