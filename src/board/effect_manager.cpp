/*
 * Borrows a burst from the general pool, tints and places it, then starts a timed coroutine that
 * hides it again; if the pool gives nothing, no burst is shown.
 */
#include "board/effect_manager.hpp"

#include "board/pool_manager.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/particle_system.hpp"

void EffectManager::CubeBreakChallengeEffect(Vector3 _pos, Color _color) {
  if (!PoolManager::Instance) return;
  GameObject* burst = PoolManager::Instance->GetObject(PoolManager::NameObject::CubeChallengeBreak);
  if (!burst) return;
  // The search includes inactive children, and the colour is set before C_ActiveObject shows the
  // burst.
  if (auto* particles = burst->GetComponentInChildren<ParticleSystem>(true)) particles->startColor = _color;
  burst->transform()->SetPosition(_pos);
  StartCoroutine(C_ActiveObject(burst, 1.0f));
}

Routine EffectManager::C_ActiveObject(GameObject* _obj, float _time) {
  _obj->SetActive(true);
  co_await Seconds(_time);
  _obj->SetActive(false);
}
