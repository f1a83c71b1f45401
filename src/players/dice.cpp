#include "players/dice.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "game/setting_game.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "players/player.hpp"
#include "players/plus_object.hpp"

namespace {
// An ID outside the table gives nullptr, which ShowFaceTexture accepts and ignores.
const std::vector<std::shared_ptr<Texture2D>>* FaceTextures(const CanonDiceGame& cdg, int id, bool sameNumber) {
  const auto& byPlayer = sameNumber ? cdg.diceSameNumber : cdg.diceFaces;
  return id >= 0 && id < static_cast<int>(byPlayer.size()) ? &byPlayer[static_cast<size_t>(id)] : nullptr;
}

void ShowFaceTexture(GameObject* model, const std::vector<std::shared_ptr<Texture2D>>* textures, int index) {
  if (!model || !textures || index < 0 || index >= static_cast<int>(textures->size())) return;
  if (auto* r = model->GetComponent<MeshRenderer>(); r && r->sharedMaterial)
    r->material()->SetTexture("_MainTex", (*textures)[static_cast<size_t>(index)]);
}
}  // namespace

void Dice::ActiveDice(int _ID, const Vector3& _position, const Vector3& _velocity, Player* _player,
                      bool _isJumpToPoint, const Vector3& _targetPoint) {
  isDone = false;
  forcedRest_ = false;
  ID = _ID;
  // A marker of an earlier phase has been laid out afresh since; nothing to take back.
  plusObject = nullptr;
  restsOnPlus_ = false;
  assert(_player && _player->CDG && "a die is thrown by a player of a battle");
  player = _player;
  CDG = _player->CDG;
  if (rigid) {
    rigid->SetIsKinematic(false);
    rigid->SetVelocity(Vec3::zero);
    rigid->SetAngularVelocity(Vec3::zero);
  }
  transform()->SetEulerAngles(Vec3::zero);

  for (size_t i = 0; i < dices.size(); ++i)
    if (dices[i]) dices[i]->SetActive(static_cast<int>(i) == ID);
  GameObject* model = ID >= 0 && ID < static_cast<int>(dices.size()) ? dices[static_cast<size_t>(ID)] : nullptr;

  SettingGame* sg = SettingGame::Instance;
  if (sg && sg->faceDice == SettingGame::FaceDice::Same_Number) {
    isFaceNumber = false;
    const int fixed[4] = {sg->Same_Number_YellowPlayer, sg->Same_Number_BluePlayer, sg->Same_Number_RedPlayer,
                          sg->Same_Number_GreenPlayer};
    const int s = ID >= 0 && ID < 4 ? fixed[ID] : 1;
    faceSameNumber = s - 1;
    ShowFaceTexture(model, FaceTextures(*CDG, ID, true), s - 1);
  } else {
    isFaceNumber = true;
    const int level = Mathf::Clamp(player->OneFaceNumber, 0, 24);
    if (level < static_cast<int>(listDiceNumberUpgrade.size()))
      currentDiceNumberUpgrade = listDiceNumberUpgrade[static_cast<size_t>(level)];
    const auto* textures = FaceTextures(*CDG, ID, false);
    // Level 0 shows the last texture of the colour (counted on Yellow's list), level k >= 1 texture k - 1.
    const int k = level != 0 ? level : (textures ? static_cast<int>(CDG->diceFaces[0].size()) : 0);
    ShowFaceTexture(model, textures, k - 1);
  }

  gameObject()->SetActive(true);
  GameManager* gm = GameManager::Instance;
  const float ratio = CDG->ScaleRatio;
  float scale = 2.8f * ratio;
  if (gm && (gm->levelGame == 3 || gm->levelGame == 4 || gm->levelGame == 5)) scale *= 1.35f;
  if (gm && gm->isChallengeGame) scale = 3.2f * ratio;
  transform()->SetLocalScale(Vec3::one * scale);

  transform()->SetPosition(_position);
  const float ex = Random::Range(0.0f, 180.0f);
  const float ey = Random::Range(0.0f, 180.0f);
  const float ez = Random::Range(0.0f, 180.0f);
  transform()->SetEulerAngles(Vector3(ex, ey, ez));

  fallbackVelocity_ = _velocity;
  if (_isJumpToPoint) {
    JumpToTargetPoint(_targetPoint);
  } else if (rigid) {
    rigid->SetVelocity(_velocity);
    rigid->AddTorque(Vec3::Normalized(_velocity) * torqueSpeed * Vec3::Magnitude(_velocity));
  }
  launchTime_ = static_cast<float>(Time::time);
  StartCoroutine(C_CheckDone());
}

void Dice::JumpToTargetPoint(const Vector3& point) {
  if (!rigid) return;
  const float g = Vec3::Magnitude(Physics::gravity());
  const Vector3 p = transform()->position();
  const Vector3 flatTarget(point.x, 0.0f, point.z);
  const Vector3 flatStart(p.x, 0.0f, p.z);
  const float d = Vec3::Distance(flatTarget, flatStart);
  // Positive when the die starts above the target. With h = -20 and d = 10 the denominator is
  // about -2.7, so the free throw is used.
  const float h = p.y - point.y;
  const float denominator = h + d * 1.7320509f;
  // A target on or above the 60-degree line from the die cannot be reached on that arc (the
  // speed would be imaginary or infinite): the die is thrown freely along the drawn arc instead.
  if (!(denominator > 0.0f) || g <= 0.0f) {
    rigid->SetVelocity(fallbackVelocity_);
    rigid->AddTorque(Vec3::Normalized(fallbackVelocity_) * torqueSpeed * Vec3::Magnitude(fallbackVelocity_));
    return;
  }
  // At 60 degrees the flight lasts t = 2d / v, and the fall 0.5 g t^2 must equal h + d * tan 60;
  // solved for v this gives the line below. With g = 10, d = 10 and h = 0, v is about 10.7.
  const float v = 2.0000002f * std::sqrt(0.5f * g * d * d / denominator);
  const Vector3 flat(0.0f, v * 0.86602545f, v * 0.49999997f);
  const float a = Vec3::Angle(Vec3::forward, flatTarget - flatStart);
  // The angle carries no side, so the sign comes from x: a target at greater x turns the throw by
  // a positive angle.
  const float turn = p.x < point.x ? a : -a;
  rigid->SetVelocity(Quat::AngleAxis(turn, Vec3::up) * flat);
}

int Dice::PlusNumber() const { return plusObject ? plusObject->Number : 1; }

void Dice::DisableDice() { gameObject()->SetActive(false); }

// Returns -1 when no marker is set. On a tie the lower index wins, since only a strictly higher
// marker replaces the best.
int Dice::UpFaceIndex() const {
  const Vector3 centre = transform()->position();
  int best = -1;
  float bestUp = -1e30f;
  for (size_t i = 0; i < faceNumbers.size(); ++i) {
    if (!faceNumbers[i]) continue;
    const float up = faceNumbers[i]->transform()->position().y - centre.y;
    if (up > bestUp) {
      bestUp = up;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void Dice::UpdateFaceNumber() {
  if (!isFaceNumber) {
    FaceNumber = faceSameNumber;
    return;
  }
  // The face test: of the six markers, the one highest above the die's centre marks the face
  // that points up. Unlike a short probe ray this always names exactly one face, however the
  // die lies (on a slope, on another die, or tipped against a wall).
  const int i = UpFaceIndex();
  // With the default table, marker 3 on top reads as 4. Without a marker FaceNumber keeps its last
  // value.
  if (i >= 0 && i < 6) FaceNumber = currentDiceNumberUpgrade.numbers[static_cast<size_t>(i)];
}

void Dice::Update() {
  if (!isDone) UpdateFaceNumber();
}

bool Dice::ForcedRestDue() const {
  if (static_cast<float>(Time::time) - launchTime_ >= kMaxRollSeconds) return true;
  return transform()->position().y < kLostBelowY;
}

Routine Dice::C_CheckDone() {
  // At least one frame passes before the first test, so a throw never reports to its player from
  // inside ActiveDice.
  co_await NextFrame{};
  while (rigid && Vec3::Magnitude(rigid->velocity()) > 0.1f) {
    if (ForcedRestDue()) break;
    co_await NextFrame{};
  }
  // Travel is waited out first, then spin, since a die can turn on the spot after it stops moving.
  // Both waits share the one time limit counted from launchTime_.
  while (rigid && Vec3::Magnitude(rigid->angularVelocity()) > 0.1f) {
    if (ForcedRestDue()) break;
    co_await NextFrame{};
  }
  Settle(ForcedRestDue());
}

void Dice::Settle(bool forced) {
  forcedRest_ = forced;
  if (forced && rigid) {
    // Stopped where it lies: it stays put while the player reads it.
    rigid->SetVelocity(Vec3::zero);
    rigid->SetAngularVelocity(Vec3::zero);
    rigid->SetIsKinematic(true);
  }
  UpdateFaceNumber();
  restSeconds_ = static_cast<float>(Time::time) - launchTime_;
  isDone = true;
  if (plusObject) {
    plusObject->AddRestingDie();
    restsOnPlus_ = true;
  }
  if (player) player->DoneDice();
}

void Dice::OnTriggerEnter(Collider* other) {
  if (!other || !other->CompareTag("PlusObject")) return;
  PlusObject* p = other->gameObject()->GetComponentInParent<PlusObject>();
  if (!p) return;
  if (CDG->phaseBooster == CanonDiceGame::PhaseBooster::Booster) {
    if (p->player) return;
    p->player = player;
  }
  LeavePlusRest();
  plusObject = p;
  // A resting die knocked by another can slide into a marker.
  if (isDone) {
    p->AddRestingDie();
    restsOnPlus_ = true;
  }
}

void Dice::LeavePlusRest() {
  if (restsOnPlus_ && plusObject) plusObject->RemoveRestingDie();
  restsOnPlus_ = false;
}

void Dice::OnTriggerExit(Collider* other) {
  if (!other || !other->CompareTag("PlusObject")) return;
  PlusObject* p = other->gameObject()->GetComponentInParent<PlusObject>();
  if (!p || p != plusObject) return;
  LeavePlusRest();
  plusObject->player = nullptr;
  plusObject = nullptr;
}

void Dice::OnCollisionEnter(const Collision& collision) {
  // A die that only settles against the floor makes no knock; a real impact sounds by its speed.
  const float speed = Vec3::Magnitude(collision.relativeVelocity);
  // Volume grows with impact speed up to full: speed 4 plays at 0.5, and 8 or more at 1.
  if (speed > 0.8f) AudioService::Play(SoundEffect::DiceHit, std::min(1.0f, speed / 8.0f));
  if (ID == 0 && GameManager::Instance) GameManager::Instance->OnVibration();
}
