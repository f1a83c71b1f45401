/*
 * Sweeps two lines in turn and converts their crossing into a point on a surface. ActiveAim resets
 * the state and starts the coroutine, which polls currentStep each frame; NextStep advances that
 * step from outside, so the two communicate through this field alone. The second tap computes the
 * point from the lines' last positions and then hides the controller.
 */
#include "players/aim_controller.hpp"

#include <cmath>

#include "platform/core/time.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/game_object.hpp"

void AimController::Awake() {
  Instance = this;
  gameObject()->SetActive(false);
}

void AimController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AimController::ActiveAim() {
  currentStep = 0;
  t = 0.0f;
  gameObject()->SetActive(true);
  StartCoroutine(C_AimUpdate());
}

Routine AimController::C_AimUpdate() {
  if (horizontal) {
    horizontal->gameObject()->SetActive(true);
    const Vector3 p = horizontal->localPosition();
    horizontal->SetLocalPosition(Vector3(0.0f, maxY, p.z));
  }
  if (vertical) vertical->gameObject()->SetActive(false);

  // Dividing speed by the span turns it into progress per second: a span of 20 at speed 10 takes
  // two seconds. A zero span counts as 1 to avoid dividing by zero.
  const float spanY = std::fabs(maxY - minY) > 0.0f ? std::fabs(maxY - minY) : 1.0f;
  while (currentStep == 0) {
    t += Time::deltaTime * speed / spanY;
    const float e = ac.Evaluate(t);
    if (horizontal) {
      const Vector3 p = horizontal->localPosition();
      horizontal->SetLocalPosition(Vector3(p.x, Mathf::Lerp(maxY, minY, e), p.z));
    }
    // The line jumps back to maxY and sweeps the same way again; it does not swing back.
    if (t >= 1.0f) t = 0.0f;
    co_await NextFrame{};
  }

  t = 0.0f;
  if (vertical) vertical->gameObject()->SetActive(true);
  const float spanX = std::fabs(maxX - minX) > 0.0f ? std::fabs(maxX - minX) : 1.0f;
  for (;;) {
    t += Time::deltaTime * speed / spanX;
    const float e = ac.Evaluate(t);
    if (currentStep != 1) {
      currentStep = 0;
      t = 0.0f;
      co_return;
    }
    if (vertical) {
      const Vector3 p = vertical->localPosition();
      vertical->SetLocalPosition(Vector3(Mathf::Lerp(minX, maxX, e), p.y, p.z));
    }
    if (t >= 1.0f) t = 0.0f;
    co_await NextFrame{};
  }
}

void AimController::NextStep(Vector3& point) {
  const int s = currentStep;
  currentStep = s + 1;
  // Only the tap taken at step 1 yields a point; later taps give zero until ActiveAim resets the
  // step.
  if (s == 1) {
    point = GetTargetPoint();
    Hide();
  } else {
    point = Vec3::zero;
  }
}

Vector3 AimController::GetTargetPoint() {
  if (!pointTransform || !horizontal || !vertical || !Camera::main) return Vec3::zero;
  const Vector3 own = pointTransform->localPosition();
  // The crossing takes x from the vertical line and y from the horizontal one, which holds only
  // while all three transforms share a parent space.
  pointTransform->SetLocalPosition(Vector3(vertical->localPosition().x, horizontal->localPosition().y, own.z));
  const Vector3 screen = Camera::main->WorldToScreenPoint(pointTransform->position());
  // Going through the screen and back gives a ray from the camera through the crossing, so the
  // point found is the one seen behind it, up to 100 units away.
  const Ray ray = Camera::main->ScreenPointToRay(Vector2(screen.x, screen.y));
  auto hit = Physics::Raycast(ray.origin, ray.direction, 100.0f, layer);
  return hit ? hit->point : Vec3::zero;
}

void AimController::Hide() {
  StopAllCoroutines();
  gameObject()->SetActive(false);
}
