/*
 * Hands out tile numbers with downward raycasts: Active lays out the probe row and starts a
 * coroutine that moves it back one cube length per frame, then hides the object.
 */
#include "board/cube_skin_trigger.hpp"

#include "board/cube.hpp"
#include "platform/scene/game_object.hpp"

void CubeSkinTrigger::Active(float _scale, Vector3 _pos, Vector3 _dir) {
  transform()->SetRotation(Quat::LookRotation(_dir));
  transform()->SetPosition(Vector3(_pos.x, 0.0f, _pos.z) + transform()->forward() * (_scale * 5.0f));
  const int n = static_cast<int>(triggers.size());
  // Centres the row on the object: five probes sit at -2 to 2 cube widths, four at -2 to 1.
  const int half = static_cast<int>(n * 0.5f);
  for (int i = 0; i < n; ++i) {
    triggers[i]->SetLocalPosition(Vector3(static_cast<float>(i - half) * _scale, 0.0f, 0.0f));
    triggers[i]->SetLocalScale(Vector3(_scale));
  }
  gameObject()->SetActive(true);
  StopAllCoroutines();
  StartCoroutine(C_Sweep(_scale));
}

Routine CubeSkinTrigger::C_Sweep(float _scale) {
  for (int step = 0; step < kSteps; ++step) {
    transform()->Translate(Vector3(0.0f, 0.0f, -_scale), Transform::Space::Self);
    // The base runs 0, 4, 8, 12 and repeats, one picture row per step.
    RayCastToSetNumber((step % 4) * 4);
    co_await NextFrame{};
  }
  gameObject()->SetActive(false);
}

void CubeSkinTrigger::RayCastToSetNumber(int _base) {
  int number = _base;
  for (Transform* probe : triggers) {
    auto hit = Physics::Raycast(probe->position() + Vector3(0.0f, 10.0f, 0.0f), Vec3::down, 20.0f, layerCube);
    if (hit && hit->gameObject)
      if (Cube* cube = hit->gameObject->GetComponent<Cube>()) cube->InitID(number);
    // Advances even when a ray misses, so columns stay aligned across gaps.
    number = number == _base + 3 ? _base : number + 1;
  }
}
