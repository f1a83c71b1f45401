/*
 * Restarts one endless scaling coroutine on every enable, so pulses never overlap.
 */
#include "board/effect_scale.hpp"

#include "platform/core/math.hpp"
#include "platform/core/time.hpp"
#include "platform/scene/game_object.hpp"

void Effect_Scale::OnEnable() {
  StopAllCoroutines();
  StartCoroutine(C_Pulse());
}

Routine Effect_Scale::C_Pulse() {
  const Vector3 small(0.5f), large(6.0f);
  float t = 0.0f;
  for (;;) {
    t += Time::deltaTime * 1.5f;
    transform()->SetLocalScale(Vec3::Lerp(small, large, animCurve.Evaluate(t)));
    // Resets after the scale is set, so the curve's end is still shown once.
    if (t >= 1.0f) t = 0.0f;
    co_await NextFrame{};
  }
}
