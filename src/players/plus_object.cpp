#include "players/plus_object.hpp"

#include <algorithm>
#include <cmath>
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
  restingDice_ = 0;
  ShowHeldLook(false);
  if (numberText) numberText->text = "x" + std::to_string(Number);

  const float maxNumber = _CDG.maxNumber != 0.0f ? _CDG.maxNumber : 200.0f;
  const float scaleRatio = _CDG.ScaleRatio;
  const float u = static_cast<float>(Number) / maxNumber;
  const float s = challenge ? Mathf::Lerp(1.4f, 1.8f, u) : Mathf::Lerp(1.4f, 1.7f, u) * scaleRatio;
  transform()->SetLocalScale(Vec3::one * s);

  // The marker faces the way the camera rig looks, so its number reads upright on screen.
  Vector3 view = Vec3::forward;
  if (Camera::main && Camera::main->transform()->parent()) view = Camera::main->transform()->parent()->forward();
  transform()->SetRotation(Quat::LookRotation(view));
  cubeTop_ = kCubeTop * scaleRatio;
  PlaceVolume();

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

float PlusObject::Radius() const {
  return sphereCollider ? sphereCollider->radius() * transform()->lossyScale().x : 0.0f;
}

void PlusObject::AddRestingDie() {
  if (++restingDice_ == 1) ShowHeldLook(true);
}

void PlusObject::RemoveRestingDie() {
  if (restingDice_ == 0) return;
  if (--restingDice_ == 0) ShowHeldLook(false);
}

void PlusObject::ShowHeldLook(bool held) {
  // The looks float on the line of sight in front of the spot, so a die resting there is seen
  // through them: the number leaves the middle for the rim's top, where it still reads.
  constexpr float kRimTop = 1.0f;
  if (numberText) numberText->transform()->SetLocalPosition(Vector3(0.0f, held ? kRimTop : 0.0f, 0.0f));
  if (numberDisc) numberDisc->color.a = held ? kHeldFillAlpha : kNumberFillAlpha;
}

void PlusObject::PlaceVolume() {
  // The trigger is centred at the height of the cube tops over the spot: a die resting on the
  // floor among the cubes reaches up to it, and so does one resting on the board's border walls,
  // so either counts exactly when its footprint reaches inside the drawn rim (the rim's radius is
  // the trigger's). Centred on the floor, it passed under a die on a wall: that die showed on the
  // rim and counted 1.
  if (!sphereCollider) return;
  const float s = transform()->lossyScale().x;
  const Quaternion toLocal = Quat::Inverse(transform()->rotation());
  sphereCollider->SetCenter(toLocal * Vector3(0.0f, cubeTop_ - kHeightAboveFloor, 0.0f) / s);
}

void PlusObject::PlaceLooks() {
  if (!looksRoot || !sphereCollider || !Camera::main) return;
  // The looks lie on the camera's line of sight through the trigger's centre, over the spot at
  // the cube tops where a resting die shows, lifted toward the camera just far enough that the
  // tilted disc clears the cube tops: on screen they cover where a die that counts shows.
  const Vector3 spot = transform()->TransformPoint(sphereCollider->center());
  const Vector3 sight = Vec3::Normalized(spot - Camera::main->transform()->position());
  const float down = std::max(0.2f, -sight.y);                        // sine of the sight's pitch
  const float tilt = std::sqrt(std::max(0.0f, 1.0f - down * down));  // its cosine
  const float lift = (0.1f + Radius() * tilt) / down;
  looksRoot->SetPosition(spot - sight * lift);
  placedFrom_ = Camera::main->transform()->position();
}

void PlusObject::OnEnable() { PlaceLooks(); }

void PlusObject::LateUpdate() {
  if (Camera::main && Camera::main->transform()->position() != placedFrom_) PlaceLooks();
}
