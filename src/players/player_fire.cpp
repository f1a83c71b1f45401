// The cannon's automatic fire, its recoil and rate, and the barrels: the user's sweep and swipe
// steering, the bots' turn toward intruding cubes, and the followers that trail the first barrel.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/canon_dice_game.hpp"
#include "board/cube.hpp"
#include "game/game_manager.hpp"
#include "game/setting_game.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/core/time.hpp"
#include "platform/scene/camera.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/tween/tween.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/ui/animator.hpp"
#include "players/held_controls.hpp"
#include "players/player.hpp"

namespace {
// The bullet strength and volley size for a counter of n shots.
int StrengthFor(int n) { return n <= 20 ? 1 : n <= 400 ? 2 : n <= 800 ? 3 : 4; }
int VolleyFor(int n) { return n < 2 ? 1 : n < 100 ? 2 : 3; }

Transform* Barrel(Animator* a) {
  Transform* t = a ? a->transform() : nullptr;
  return t && t->childCount() > 1 ? t->GetChild(1) : nullptr;
}
}  // namespace

Routine Player::C_UpdateAutoShoot() {
  for (;;) {
    if (bulletNumber <= 0 || isBooster || (CDG && CDG->isTimeOut)) {
      co_await NextFrame{};
      continue;
    }
    const int n = bulletNumber;
    const int strength = StrengthFor(n);
    const int volley = VolleyFor(n);
    for (int k = 0; k < volley; ++k) {
      bulletNumber -= strength;
      SetCounterText();
      if (CDG) CDG->GenerateBullet(ID, this, k, Bullet::TypeBullet::Bullet, strength);
    }
    isShootTest = true;
    AudioService::Play(SoundEffect::Shot, IsBot ? 0.5f : 0.8f);

    // Recoil: a short shake of the turret, the last one cut off by the next volley.
    Transform* shaken = nullptr;
    if (CurrentTurret) {
      Transform* turret = CurrentTurret->transform();
      shaken = IsBot ? turret->parent() : (turret->childCount() > 0 ? turret->GetChild(0) : nullptr);
    }
    if (shaken) {
      shaken->SetLocalScale(Vec3::one);
      Tween::Kill(ID);
      Tween::ShakeScale(shaken, 0.1f, 0.2f, 100, 200.0f, true).SetId(ID);
    }

    const int m = bulletNumber;
    const float a = m <= 199 ? 0.8f : 0.6f;
    const float c = Mathf::Clamp((static_cast<float>(m) - 200.0f) / 1000.0f, 0.0f, 0.8f);
    SetSpeedAnimation(1.0f / a + c);
    co_await Seconds(a * 0.06f * (1.0f - c));

    if (CDG && !(GameManager::Instance && GameManager::Instance->isChallengeGame)) {
      const int players = static_cast<int>(CDG->listPlayer.size());
      int dead = 0;
      for (Player* p : CDG->listPlayer) dead += p->isDead ? 1 : 0;
      if (dead == players - 1) co_return;
    }
  }
}

void Player::SetSpeedAnimation(float _speed) {
  for (Animator* a : anim)
    if (a) a->speed = _speed;
}

Routine Player::C_SetAnimCanon(std::string _triggerName) {
  if (SettingGame::Instance && SettingGame::Instance->isNewControl) {
    if (IsBot)
      StartCoroutine(C_BotCanonAnimationFunc(0));
    else
      StartCoroutine(C_CanonAnimationFunc(0));
    StartCoroutine(C_CanonLerpUpdate());
    co_await NextFrame{};
    co_return;
  }
  for (Animator* a : anim) {
    if (a) a->SetTrigger(_triggerName);
    co_await Seconds(0.14);
  }
  co_await NextFrame{};
}

Routine Player::C_CanonLerpUpdate() {
  for (size_t i = 1; i < anim.size(); ++i)
    if (anim[i]) anim[i]->SetEnabled(false);
  for (;;) {
    const float t = Time::deltaTime * 4.0f;
    for (size_t i = 0; i + 1 < anim.size(); ++i) {
      Transform* lead = Barrel(anim[i]);
      Transform* follower = Barrel(anim[i + 1]);
      if (lead && follower)
        follower->SetLocalRotation(Quat::Lerp(follower->localRotation(), lead->localRotation(), t));
    }
    co_await NextFrame{};
  }
}

void Player::RotateFunc(Transform* _t, int& _direction, float _speed, float _minRot, float _maxRot) {
  Quaternion q = _t->localRotation();
  q.y += Time::deltaTime * static_cast<float>(_direction) * _speed;
  if (q.y > _maxRot) {
    q.y = _maxRot;
    _direction = -1;
  } else if (q.y < _minRot) {
    q.y = _minRot;
    _direction = 1;
  }
  _t->SetLocalRotation(q);
  rotTaget = _t->localRotation();
}

void Player::RotateFunc(int& _direction, float _speed, float _minRot, float _maxRot) {
  rotTaget.y += Time::deltaTime * static_cast<float>(_direction) * _speed;
  if (rotTaget.y > _maxRot) {
    rotTaget.y = _maxRot;
    _direction = -1;
  } else if (rotTaget.y < _minRot) {
    rotTaget.y = _minRot;
    _direction = 1;
  }
}

Routine Player::C_CanonAnimationFunc(int i) {
  constexpr float speed = 0.32f;
  constexpr float minRot = -0.45f, maxRot = 0.45f;
  if (i < 0 || i >= static_cast<int>(anim.size()) || !Barrel(anim[i])) co_return;
  anim[i]->SetEnabled(false);
  Transform* b = Barrel(anim[i]);
  int direction = 1;
  b->SetLocalRotation(Quat::identity);
  Vector3 p(0.0f);
  Quaternion h = Quat::identity;
  float holdTime = 0.0f;
  for (;;) {
    const float dt = Time::deltaTime;
    if (Input::GetMouseButtonDown(0)) {
      isTouch = true;
      p = TouchRayCast();
      rotTaget = h = b->localRotation();
    } else if (Input::GetMouseButton(0)) {
      const Vector3 q = TouchRayCast();
      if (Vec3::Magnitude(q - p) > 0.02f) {
        isDrag = true;
        swipeX = (q - p).x;
        p = q;
      } else {
        isDrag = false;
        swipeX = 0.0f;
      }
    } else if (const float side = HeldControls::Direction().x; side != 0.0f) {
      // Left or right held: a finger swiping that way for as long as the key is down.
      if (!isTouch) rotTaget = h = b->localRotation();
      isTouch = true;
      isDrag = true;
      swipeX = HeldControls::FingerVelocity(Vector2(side, 0.0f), HeldControls::kSteerSpeed, CDG && CDG->isMap90).x * dt;
    } else {
      isDrag = false;
      isTouch = false;
      swipeX = 0.0f;
    }

    const bool steering =
        isTouch && CDG &&
        (CDG->phaseGame == CanonDiceGame::PhaseGame::Shoot ||
         (CDG->phaseGame == CanonDiceGame::PhaseGame::Dice && IsShootDice));
    if (steering) {
      if (isDrag) {
        holdTime = 0.0f;
        rotTaget.y += speed * 14.0f * (dt * swipeX);
        if (rotTaget.y > maxRot) {
          rotTaget.y = maxRot;
          swipeX = 1.0f;
        } else if (rotTaget.y < minRot) {
          rotTaget.y = minRot;
          swipeX = -1.0f;
        }
        b->SetLocalRotation(Quat::Lerp(b->localRotation(), rotTaget, dt * 2.6f));
        h = b->localRotation();
      } else if (holdTime < 0.16f) {
        b->SetLocalRotation(Quat::Lerp(b->localRotation(), rotTaget, dt));
        h = b->localRotation();
        holdTime += dt;
      } else {
        RotateFunc(b, direction, speed, h.y - 0.1f, h.y + 0.1f);
        rotTaget = b->localRotation();
      }
    } else {
      RotateFunc(b, direction, speed, minRot, maxRot);
    }
    co_await NextFrame{};
  }
}

Transform* Player::Bot_IsProtect() {
  // The check sweeps spheres of radius 2, 4, ... 14 down onto the board and stops at the first
  // that meets an enemy cube; a sphere coming down onto cubes of one height touches first the
  // cube whose top lies nearest the base's vertical line. So the answer is the enemy cube on the
  // masked layers nearest that line, within 14 units. Finding it in the board's list gives it
  // without seven casts, and a passing shot on a colour layer cannot hide the cube below it.
  // The owner is tested here, so the mask may hold the bot's own cubes.
  if (!CDG) return nullptr;
  const Vector3 base = transform()->position();
  float best = 14.0f;
  Cube* nearest = nullptr;
  for (Cube* c : CDG->listCube) {
    if (c->NumberID == ID) continue;
    // Distance first: few cubes come near, so most are dropped before their object is read.
    const Transform* t = c->transform();
    const Vector3 p = t->position();
    const float half = 0.5f * t->lossyScale().x;
    // Horizontal distance from the line to the cube's top face.
    const float dx = std::max(std::fabs(p.x - base.x) - half, 0.0f);
    const float dz = std::max(std::fabs(p.z - base.z) - half, 0.0f);
    if (dx >= best || dz >= best) continue;
    const float d = std::sqrt(dx * dx + dz * dz);
    if (!(d < best)) continue;
    GameObject* go = c->gameObject();
    if (!go->activeInHierarchy() || !(layerCube & Physics::LayerBit(go->layer()))) continue;
    best = d;
    nearest = c;
  }
  return nearest ? nearest->transform() : nullptr;
}

Routine Player::C_BotCanonAnimationFunc(int i) {
  constexpr float speed = 0.32f;
  if (i < 0 || i >= static_cast<int>(anim.size()) || !Barrel(anim[i])) co_return;
  anim[i]->SetEnabled(false);
  Transform* b = Barrel(anim[i]);
  int direction = 1;
  b->SetLocalRotation(Quat::identity);
  Quaternion h = Quat::identity;
  rotTaget = Quat::identity;
  isProtect = false;
  isShootFocus = false;
  Transform* lastCube = nullptr;
  bool locked = false;
  for (;;) {
    // Outside the shoot phase the answer is not used, so the cast is skipped there.
    const bool shooting = CDG && CDG->phaseGame == CanonDiceGame::PhaseGame::Shoot;
    Transform* c = shooting ? Bot_IsProtect() : nullptr;
    if (c) {
      if (c != lastCube) {
        lastCube = c;
        locked = false;
      }
      Vector3 d = c->position() - b->position();
      d.y = 0.0f;
      if (glm::dot(Vec3::Normalized(d), Vec3::Normalized(b->forward())) < 0.98f && !locked) {
        b->SetRotation(Quat::Lerp(b->rotation(), Quat::LookRotation(d), Time::deltaTime * 2.4f));
        h = b->localRotation();
      } else {
        // The wobble centres on where the barrel stands when it locks. It is where the last
        // turning step left it, or, when the barrel already faced the cube as it came near, the
        // barrel's own place rather than a hold left over from an earlier aim.
        if (!locked) h = b->localRotation();
        locked = true;
        RotateFunc(b, direction, speed, h.y - 0.1f, h.y + 0.1f);
        rotTaget = b->localRotation();
      }
    } else {
      locked = false;
      lastCube = nullptr;
      RotateFunc(b, direction, speed, -0.45f, 0.45f);
    }
    co_await NextFrame{};
  }
}

void Player::LateUpdate() {
  UpdateRotateTurrret();
  UpdateLabelScale();
}

void Player::UpdateLabelScale() {
  // Perspective shrinks the labels of the cannons far from the camera; on the larger boards the
  // far bots' names came out a few pixels tall. Grown by their depth against the user's, every
  // cannon's name and counter read about as large as the user's. The camera moves as a level
  // starts, so this follows it every frame.
  if (!CDG || CDG->listPlayer.empty() || !Camera::main || !UI) return;
  const Player* user = CDG->listPlayer.front();
  if (user == this || !user || !user->UI) return;
  const Transform* eye = Camera::main->transform();
  auto depth = [eye](const Transform* t) { return glm::dot(t->position() - eye->position(), eye->forward()); };
  const float users = depth(user->UI);
  const float grow = users > 0.0f ? std::clamp(depth(UI) / users, 1.0f, kMaxLabelGrowth) : 1.0f;
  if (std::fabs(UI->localScale().x - grow) < 1e-3f) return;
  UI->SetLocalScale(Vec3::one * grow);
  if (CanvasBulletNumber) CanvasBulletNumber->SetLocalScale(Vec3::one * grow);
}

void Player::UpdateRotateTurrret() {
  if (IsBot || !CurrentTurret || !canonRend) return;
  Transform* turret = CurrentTurret->transform();
  if (turret->childCount() == 0) return;
  turret->GetChild(0)->SetEulerAngles(canonRend->transform()->eulerAngles());
}
