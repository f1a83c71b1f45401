/*
 * Carries one cube from standing, through falling, to removal. Active resets a pooled cube,
 * ActivePhysics frees its body, and both ways of removal pass through Retire, which tells the game
 * through UpdateList. The flag isAnimHide marks a cube that is shrinking away, so that it is
 * neither removed again nor set falling.
 */
#include "modes/challenge/cube_challenge.hpp"

#include "board/effect_manager.hpp"
#include "modes/challenge/challenge_game.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/tween/tween.hpp"

void CubeChallenge::Active(Vector3 _pos, Vector3 _scale, Color _color) {
  isAnimHide = false;
  // A shrink left over from the last use would keep changing the scale set below.
  Tween::Kill(transform());
  transform()->SetPosition(_pos);
  transform()->SetLocalScale(_scale);
  transform()->SetRotation(Quat::identity);
  rend->SetColorOverride(_color);
  myColor = _color;
  rigid->SetVelocity(Vec3::zero);
  rigid->SetAngularVelocity(Vec3::zero);
  rigid->SetIsKinematic(true);
  rigid->SetUseGravity(false);
  gameObject()->SetActive(true);
}

void CubeChallenge::ActivePhysics() {
  if (isAnimHide || !gameObject()->activeInHierarchy()) return;
  rigid->SetIsKinematic(false);
  rigid->SetUseGravity(true);
}

void CubeChallenge::Hide() {
  if (isAnimHide) return;
  if (EffectManager::Instance) EffectManager::Instance->CubeBreakChallengeEffect(transform()->position(), myColor);
  Retire();
  gameObject()->SetActive(false);
}

void CubeChallenge::HideNoneEffect() {
  if (isAnimHide) return;
  // Set before the coroutine starts, so a shot during the shrinking second is ignored by Hide.
  isAnimHide = true;
  StartCoroutine(C_HideNoneEffect());
}

void CubeChallenge::Retire() {
  rigid->SetVelocity(Vec3::zero);
  rigid->SetAngularVelocity(Vec3::zero);
  rigid->SetIsKinematic(true);
  rigid->SetUseGravity(false);
  transform()->SetParent(game->cubeChallengePool->transform(), true);
  game->UpdateList(this);
}

Routine CubeChallenge::C_HideNoneEffect() {
  // Comes before the shrink because UpdateList reads the cube's scale to find the neighbours to
  // wake.
  Retire();
  Tween::Scale(transform(), 0.0f, 1.0f);
  co_await Seconds(1.0);
  gameObject()->SetActive(false);
}
