#include "players/plus_object.hpp"

#include <string>

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/scene/text_mesh.hpp"

void PlusObject::ActivePlusObject(const CanonDiceGame& _CDG, int _number, float& radius) {
  GameManager* gm = GameManager::Instance;
  const bool challenge = gm && gm->isChallengeGame;
  if (frame) frame->color = challenge ? Color(0, 0, 0, 0.8f) : Color(1, 1, 1, 0.8f);

  Number = _number;
  player = nullptr;
  if (numberText) numberText->text = "x" + std::to_string(Number);

  const float maxNumber = _CDG.maxNumber != 0.0f ? _CDG.maxNumber : 200.0f;
  const float scaleRatio = _CDG.ScaleRatio;
  const float u = static_cast<float>(Number) / maxNumber;
  const float s = challenge ? Mathf::Lerp(1.4f, 1.8f, u) : Mathf::Lerp(1.4f, 1.7f, u) * scaleRatio;
  transform()->SetLocalScale(Vec3::one * s);

  // The marker faces the way the camera rig looks, so its number reads upright on screen.
  if (Camera::main && Camera::main->transform()->parent())
    transform()->SetRotation(Quat::LookRotation(Camera::main->transform()->parent()->forward()));

  radius = s * (sphereCollider ? sphereCollider->radius() : 0.5f);
  if (main) main->SetActive(false);
  gameObject()->SetActive(false);
}

void PlusObject::SetBooster(BoosterType _b) {
  for (GameObject* o : boosterObject)
    if (o) o->SetActive(false);
  boosterType = _b;
  if (_b != BoosterType::Empty) {
    if (main) main->SetActive(false);
    const size_t i = static_cast<size_t>(_b);
    if (i < boosterObject.size() && boosterObject[i]) boosterObject[i]->SetActive(true);
  }
}
