#include "players/held_controls.hpp"

#include <cmath>
#include <utility>

#include "game/developer_keys.hpp"
#include "platform/input/play_input.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/game_object.hpp"

namespace {
Vector3 Flat(Vector3 v) {
  v.y = 0.0f;
  const float length = std::sqrt(v.x * v.x + v.z * v.z);
  return length > 1e-5f ? v / length : Vector3(0.0f);
}
}  // namespace

Vector2 HeldControls::Direction() { return PlayInput::Direction(!DeveloperKeys::enabled); }

Vector3 HeldControls::FingerVelocity(const Vector2& direction, float speed, bool map90) {
  // Screen right and screen up laid on the floor; the camera's forward and up both lean the
  // same way, so their sum stays usable from a camera looking straight down or nearly level.
  Vector3 right(1.0f, 0.0f, 0.0f), up(0.0f, 0.0f, 1.0f);
  if (Camera::main) {
    const Transform* t = Camera::main->transform();
    right = Flat(t->right());
    up = Flat(t->forward() + t->up());
  }
  Vector3 v = (right * direction.x + up * direction.y) * speed;
  if (map90) std::swap(v.x, v.z);
  return v;
}
