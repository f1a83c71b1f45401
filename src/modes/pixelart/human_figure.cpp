/*
 * Drives limbs and body from one phase that advances each frame, at strideRate cycles per second
 * while the last trigger is "IsRun" and at half a cycle per second otherwise.
 */
#include "modes/pixelart/human_figure.hpp"

#include <cmath>

#include "platform/core/time.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/animator.hpp"

void HumanFigure::Update() {
  if (!body) return;
  if (bodyRestY_ < 0.0f) bodyRestY_ = body->localPosition().y;
  const bool running = anim && anim->lastTrigger() == "IsRun";
  phase_ += Time::deltaTime * (running ? strideRate : 0.5f) * 2.0f * Mathf::PI;
  if (phase_ > 2.0f * Mathf::PI) phase_ -= 2.0f * Mathf::PI;
  const float s = std::sin(phase_);
  const float swing = running ? 38.0f * s : 0.0f;
  for (int k = 0; k < 2; ++k) {
    const float side = k == 0 ? 1.0f : -1.0f;
    if (legs[k]) legs[k]->SetLocalEulerAngles(Vector3(side * swing, 0.0f, 0.0f));
    if (arms[k]) arms[k]->SetLocalEulerAngles(Vector3(-side * swing, 0.0f, running ? 0.0f : side * (3.0f + 2.0f * s)));
  }
  // The absolute value gives two bounces per stride, one for each leg's forward swing; at idle the
  // body rises and sinks once per cycle.
  const float bob = running ? 0.08f * std::fabs(s) : 0.025f * s;
  Vector3 p = body->localPosition();
  p.y = bodyRestY_ + bob;
  body->SetLocalPosition(p);
}
