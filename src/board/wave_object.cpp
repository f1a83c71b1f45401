/*
 * Drives the sweep with a scale tween and a hide timer of the same 5 seconds, while the trigger
 * callback ends the cubes it meets.
 */
#include "board/wave_object.hpp"

#include "board/cube.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/tween/tween.hpp"

void WaveObject::Active(Vector3 _position) {
  transform()->SetPosition(Vector3(_position.x, 0.0f, _position.z));
  transform()->SetLocalScale(Vector3(0.0f));
  gameObject()->SetActive(true);
  Tween::Scale(transform(), 200.0f, 5.0f).SetEase(Ease::Linear);
  StartCoroutine(C_HideLater());
}

Routine WaveObject::C_HideLater() {
  co_await Seconds(5.0);
  gameObject()->SetActive(false);
}

void WaveObject::Hide() {
  // Tween and timer are separate, so both are stopped; a timer left running could hide a later
  // sweep early.
  StopAllCoroutines();
  Tween::Kill(transform());
  gameObject()->SetActive(false);
}

void WaveObject::OnTriggerEnter(Collider* other) {
  if (!other || !other->CompareTag("Cube")) return;
  if (Cube* cube = other->gameObject()->GetComponent<Cube>()) cube->End_Effect();
}
