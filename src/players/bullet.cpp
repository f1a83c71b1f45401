/*
 * Flies a shot from launch to its end and decides what each contact does. ActiveBullet resets the
 * shot and places it at a cannon, Update moves and steers it, and the trigger callbacks sort
 * contacts by tag into recolouring, kills, bounces or the end of the flight. Steering hangs on two
 * flags: a bounce turns on a gentle pull towards a target, while losing the board turns on a
 * strong pull back for one second. A flight ends by hiding the object, not destroying it, so
 * per-flight state has to be reset at the next launch.
 */
#include "players/bullet.hpp"

#include <cassert>
#include <cmath>
#include <string_view>

#include "battle/canon_dice_game.hpp"
#include "board/battle_layers.hpp"
#include "board/cube.hpp"
#include "game/game_manager.hpp"
#include "game/null_safe.hpp"
#include "modes/challenge/challenge_game.hpp"
#include "modes/challenge/cube_challenge.hpp"
#include "platform/app/trace.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/renderer.hpp"
#include "platform/scene/trail_renderer.hpp"
#include "players/explosion_pool.hpp"
#include "players/player.hpp"

namespace {
// With no GameManager the shot behaves as in a battle.
bool IsChallenge() { return GameManager::Instance && GameManager::Instance->isChallengeGame; }
// Lengths first: most contacts of a shot are with other shots, whose tag is none of these.
bool IsTag(const std::string& tag, std::string_view name) { return std::string_view(tag) == name; }
}  // namespace

void KillByContact(Player* killer, Player* victim, const KillCause& cause) {
  // A cannon already dead is hidden; a second shot arriving in the same batch of contacts must
  // not report the kill again.
  if (!killer || !victim || victim == killer || victim->ID == killer->ID || victim->isDead) return;
  killer->CDG->ShowKillText(killer, victim);
  nlohmann::json fields = {{"killer", killer->ID}, {"victim", victim->ID}, {"by", cause.by}};
  if (std::string_view(cause.by) == "shot") {
    // Age and bounces are recorded for shots only, the age in hundredths: 1.237 becomes 1.24.
    fields["age"] = std::round(static_cast<double>(cause.age) * 100.0) / 100.0;
    fields["bounces"] = cause.bounces;
  }
  Trace::Event("kill", fields);
  victim->Dead();
  victim->ChangeCubeToWinPlayer(killer->ID);
}

// Needs a player with a battle and at least one cannon. The object may have flown before, so a new
// per-flight field must be reset here too.
void Bullet::ActiveBullet(int _ID, Player* _player, int _stt, TypeBullet _typeBullet, int _healthIndex) {
  typeBullet = _typeBullet;
  cubeChallengeTarget = nullptr;
  healthIndex = _healthIndex;

  const bool power = typeBullet != TypeBullet::Bullet;
  if (power) {
    Show(hammer, typeBullet == TypeBullet::Hammer);
    Show(rocket, typeBullet == TypeBullet::Rocket);
    Show(bomb, typeBullet == TypeBullet::Bomb);
    if (rend) rend->enabled = false;
  }
  if (trail) trail->emitting = !power;
  if (typeBullet == TypeBullet::Hammer) {
    HitHammer = 0;
    // The hammer's effect is built once and shown again with the model on every launch.
    if (!vfxHammer && vfxHammerPrefab && hammer) vfxHammer = gameObject()->scene()->Instantiate(vfxHammerPrefab, hammer->transform());
    if (vfxHammer) {
      vfxHammer->transform()->SetLocalPosition(Vec3::zero);
      vfxHammer->SetActive(true);
    }
  }

  assert(_player && _player->CDG && "a shot is launched by a player of a battle");
  player = _player;
  CDG = _player->CDG;
  // A coroutine stopped halfway leaves its flag set, so the flags are cleared here and not left to
  // the coroutines.
  isRotateToTarget = false;
  isLockRotateToTarget = false;
  isDelayTriggerWall = false;
  ID = _ID;
  speedRotate = 0.0f;
  bounces_ = 0;
  idleSeconds_ = 0.0f;
  // The layer follows the shot's colour; Reflect later takes this same layer out of its ray mask.
  gameObject()->SetLayer(BattleLayers::Colour(ID));
  // An ID without a trail material keeps the one already set.
  if (trail && ID >= 0 && ID < static_cast<int>(CDG->m_BulletTrail.size())) trail->sharedMaterial = CDG->m_BulletTrail[ID];

  assert(!player->canon.empty());
  if (player && !player->canon.empty()) {
    // A slot outside the cannon list falls back to the first cannon.
    const int slot = _stt >= 0 && _stt < static_cast<int>(player->canon.size()) ? _stt : 0;
    Transform* m = player->canon[slot];
    Vector3 p = m->position() + m->forward() * 2.0f;
    if (IsChallenge()) p.y = 2.7f;
    transform()->SetPositionAndRotation(p, m->rotation());
  }
  startPosition = transform()->position();
  lastPosition = startPosition;
  // Cleared after the move, or the trail could stretch from the end of the last flight to the new
  // cannon.
  if (trail) trail->Clear();

  gameObject()->SetActive(true);
  launchTime_ = Time::time;
  // OnDisable empties tally_, so a shot launched again while still flying is not counted twice.
  if (!tally_) {
    tally_ = &CDG->shotTally;
    tally_->Launched();
  }
  // Timers from an earlier flight would otherwise end or steer this one. The hammer's own timer is
  // started after this line, or it would be stopped as well.
  StopAllCoroutines();
  C2_C_LockRotateTotarget = {};
  if (typeBullet == TypeBullet::Hammer) StartCoroutine(C_HideHammer());
}

// The nearest living player of another ID, or the world origin when none is left.
Vector3 Bullet::Target() const {
  const Vector3 here = transform()->position();
  float best = 9999.0f;
  Player* nearest = nullptr;
  for (Player* p : CDG->listPlayer) {
    if (!p || p->isDead || p->ID == ID) continue;
    float d = Vec3::Distance(here, p->transform()->position());
    if (d < best) {
      best = d;
      nearest = p;
    }
  }
  return nearest ? nearest->transform()->position() : Vec3::zero;
}

void Bullet::UpdateGetTargetChallengeGame() {
  ChallengeGame* challenge = ChallengeGame::Instance;
  if (!challenge || challenge->listCubeChallenge.empty()) {
    DisableBullet();
    return;
  }
  // A chosen cube is kept until it is hidden. The random pick may land on a hidden cube, in which
  // case the next frame picks again.
  if (!cubeChallengeTarget || !cubeChallengeTarget->gameObject()->activeInHierarchy()) {
    const auto& cubes = challenge->listCubeChallenge;
    cubeChallengeTarget = cubes[static_cast<size_t>(Random::RangeExclusive(0, static_cast<int>(cubes.size())))];
  }
}

void Bullet::Update() {
  const float dt = Time::deltaTime;
  Transform* t = transform();
  const bool challenge = IsChallenge();
  if (challenge) {
    UpdateGetTargetChallengeGame();
    // The call above may have ended the shot and left no target cube, which the steering below
    // would dereference.
    if (!gameObject()->activeInHierarchy()) return;
  }
  const float speed = moveSpeed * (typeBullet == TypeBullet::Hammer ? 1.2f : 1.0f);
  t->SetPosition(t->position() + t->forward() * (dt * speed));

  if (typeBullet == TypeBullet::Hammer && hammer) hammer->transform()->Rotate(Vector3(0.0f, 800.0f * dt, 0.0f));
  if (typeBullet == TypeBullet::Bomb && bomb) bomb->transform()->Rotate(Vector3(200.0f * dt));

  if (tally_) tally_->Aged(static_cast<float>(Time::time - launchTime_));
  idleSeconds_ += dt;
  // Hitting a cube restarts this count, so it ends shots that hit nothing for too long. The hammer
  // is exempt because C_HideHammer limits its flight.
  if (idleSeconds_ > kIdleSeconds && typeBullet != TypeBullet::Hammer) {
    DisableBullet();
    return;
  }

  const Vector3 here = t->position();
  const Vector3 fromStart = here - startPosition;
  // Compares squared lengths, so the limit is 100 units from the launch point, for the hammer as
  // well.
  if (glm::dot(fromStart, fromStart) > 10000.0f) {
    DisableBullet();
    return;
  }

  float k = 0.0f;
  // The pull back to the board wins over the pull to a target and is far stronger: after two
  // bounces speedRotate is 0.8, giving 12.6 against 1.2.
  if (isLockRotateToTarget) {
    target = challenge ? cubeChallengeTarget->transform()->position() : CDG->boardReturnPoint;
    k = speedRotate + 11.8f;
  } else if (isRotateToTarget && typeBullet != TypeBullet::Hammer) {
    target = challenge ? cubeChallengeTarget->transform()->position() : Target();
    testPoint = target;
    k = speedRotate + 0.4f;
  } else {
    // Before its first bounce a shot has neither flag set and flies straight on.
    return;
  }
  const Vector3 d = target - here;
  // Height is left out of the direction, so steering keeps the flight level.
  t->SetRotation(Quat::Lerp(t->rotation(), Quat::LookRotation(Vector3(d.x, 0.0f, d.z)), dt * k));
}

void Bullet::LateUpdate() { lastPosition = transform()->position(); }

void Bullet::OnDisable() {
  if (trail) trail->Clear();
  // The ways a flight ends all hide the object, so its count is closed here once and not at each
  // of them.
  if (tally_) tally_->Ended();
  tally_ = nullptr;
}

void Bullet::OnTriggerEnter(Collider* other) {
  // A shot hidden by an earlier contact of the same physics step takes no further ones.
  if (!gameObject()->activeInHierarchy()) return;
  GameObject* go = other->gameObject();
  const std::string& tag = go->tag;
  // Only a bounce reads the surface's height; shots touch other shots far more often.
  hasSurfaceHeight_ = IsTag(tag, "Wall") || IsTag(tag, "Cube");
  // Kept only for the duration of this contact, so that Reflect can cast its ray at the height of
  // the surface that was touched.
  if (hasSurfaceHeight_) surfaceHeight_ = other->worldGeometry().center.y;
  HandleContact(go, tag);
  hasSurfaceHeight_ = false;
}

void Bullet::HandleContact(GameObject* go, const std::string& tag) {
  if (IsTag(tag, "Cube")) {
    Cube* cube = go->GetComponent<Cube>();
    switch (typeBullet) {
      case TypeBullet::Hammer:
        // A hammer touching several cubes at once takes only one of them until the next frame.
        if (isDelayTriggerWall) return;
        // Five accepted contacts bring the count to 5; the sixth hides the hammer but still sets
        // off its blast below.
        if (HitHammer >= 5) {
          StopAllCoroutines();
          gameObject()->SetActive(false);
        }
        HitHammer += 1;
        Explode(hammerExplosion);
        ChangeDirectionHammer(false);
        // The turn just above may have ended the hammer, so the delay is started only on a shot
        // still active.
        if (gameObject()->activeInHierarchy()) StartCoroutine(C_DelayTriggerWall());
        return;
      case TypeBullet::Bomb:
        Explode(bombExplosion);
        break;
      case TypeBullet::Rocket:
        Explode(rocketExplosion);
        break;
      case TypeBullet::Bullet:
        break;
    }
    // Bombs and rockets come here after their blast and lose health like a plain bullet, so one
    // with health left flies on. The hammer has returned already.
    if (cube) HitCube(cube);
  } else if (IsTag(tag, "Player")) {
    Player* victim = go->GetComponentInParent<Player>();
    if (victim && victim->ID != ID)
      KillByContact(player, victim, {"shot", static_cast<float>(Time::time - launchTime_), bounces_});
  } else if (IsTag(tag, "Wall")) {
    // A shot being pulled back to the board passes through walls; bouncing would turn it away
    // again.
    if (isDelayTriggerWall || isLockRotateToTarget) return;
    if (typeBullet == TypeBullet::Hammer)
      ChangeDirectionHammer(true);
    else
      ChangeDirection();
    if (gameObject()->activeInHierarchy()) StartCoroutine(C_DelayTriggerWall());
  } else if (IsTag(tag, "Shield")) {
    // A shield ends the shot whatever health it has left.
    DisableBullet();
  } else if (IsTag(tag, "CubeChallenge")) {
    if (ChallengeGame::Instance) ChallengeGame::Instance->ActivePhysics();
    if (CubeChallenge* cube = go->GetComponent<CubeChallenge>()) cube->Hide();
    idleSeconds_ = 0.0f;
    healthIndex -= 1;
    if (healthIndex <= 0) DisableBullet();
  }
}

void Bullet::OnTriggerExit(Collider* other) {
  // Leaving a wall is when a shot may have left the board. One already being pulled back is left
  // alone, so its second is not started over.
  if (isLockRotateToTarget || !IsTag(other->gameObject()->tag, "Wall")) return;
  // Is there a cube within 20 units below the shot? Shots fly through the cubes' volumes, and a
  // ray that starts inside a collider does not see it, so the ray goes up from 20 units below
  // to the shot instead: the first collider it meets is the cube under the shot, if any.
  const Vector3 here = transform()->position();
  auto hit = Physics::Raycast(here - Vec3::up * 20.0f, Vec3::up, 20.0f, layerCube);
  if (!hit || !IsTag(hit->gameObject->tag, "Cube")) LockRotateTotarget();
}

void Bullet::HitCube(Cube* _cube) {
  if (ID == 0 && GameManager::Instance) GameManager::Instance->OnVibration();
  _cube->ChangeColor(ID);
  idleSeconds_ = 0.0f;
  // Health counts the cubes a shot can hit: launched with 3 it ends on the third, and with 1 or
  // less on the first.
  healthIndex -= 1;
  if (healthIndex <= 0) DisableBullet();
}

// Turns the shot off the surface ahead and strengthens its later steering. When the ray finds
// nothing it returns false with the heading unchanged, and the caller decides what happens.
bool Bullet::Reflect(LayerMask mask) {
  Transform* t = transform();
  const Vector3 f = t->forward();
  // The shot's own sphere sits on its colour layer, which the hammer's mask holds; leaving that
  // layer out keeps the ray from stopping on the shot itself.
  Vector3 origin = t->position() - f * 0.4f;
  if (hasSurfaceHeight_) origin.y = surfaceHeight_;
  auto hit = Physics::Raycast(origin, f, 10.0f, mask & ~Physics::LayerBit(gameObject()->layer()));
  if (!hit) return false;
  isRotateToTarget = true;
  speedRotate += 0.4f;
  bounces_ += 1;
  Vector3 r = Vec3::Reflect(f, hit->normal);
  r.y = 0.0f;
  // Up to 15 degrees of random turn either way keeps repeated bounces from tracing the same path:
  // a head-on hit comes back within 15 degrees of straight.
  r = Quat::AngleAxis(Random::Range(-15.0f, 15.0f), Vec3::up) * r;
  t->SetRotation(Quat::Normalize(Quat::LookRotation(r)));
  return true;
}

void Bullet::ChangeDirection() {
  // With no surface to bounce off, the shot is steered back to the board.
  if (!Reflect(layerPlane)) LockRotateTotarget();
}

// Off a wall the hammer turns straight to the nearest opponent, which counts as no bounce. Off a
// cube it reflects, and ends if its ray finds no surface.
void Bullet::ChangeDirectionHammer(bool _isToTarget) {
  if (_isToTarget) {
    Vector3 d = Target() - transform()->position();
    d.y = 0.0f;
    transform()->SetRotation(Quat::Normalize(Quat::LookRotation(d)));
    return;
  }
  if (!Reflect(layerPlaneHammer)) DisableBullet();
}

void Bullet::LockRotateTotarget() {
  // A timer still running would clear the flag too early, so it is stopped and the full second
  // starts again.
  if (C2_C_LockRotateTotarget) StopCoroutine(C2_C_LockRotateTotarget);
  C2_C_LockRotateTotarget = StartCoroutine(C_LockRotateTotarget());
}

void Bullet::DisableBullet() {
  StopAllCoroutines();
  gameObject()->SetActive(false);
}

Routine Bullet::C_DelayTriggerWall() {
  isDelayTriggerWall = true;
  // One frame is enough to keep touching neighbours, such as two walls at a corner, from turning
  // the shot twice.
  co_await NextFrame{};
  isDelayTriggerWall = false;
}

Routine Bullet::C_LockRotateTotarget() {
  isLockRotateToTarget = true;
  co_await Seconds(1.0);
  isLockRotateToTarget = false;
  // After the pull back, the shot goes on to seek a target even if it has never bounced.
  isRotateToTarget = true;
}

Routine Bullet::C_HideHammer() {
  co_await Seconds(8.0);
  DisableBullet();
}

// Called for the three power types only, so the last branch means a rocket. The blast gets the
// shot's place, ID, layer and player, and is skipped when the pool returns none.
void Bullet::Explode(const Prefab& blast) {
  Explosion::Kind kind = typeBullet == TypeBullet::Hammer ? Explosion::Kind::Hammer
                         : typeBullet == TypeBullet::Bomb ? Explosion::Kind::Bomb
                                                          : Explosion::Kind::Rocket;
  Explosion* e = ExplosionPool::Get(*gameObject()->scene())->TakeExplosion(kind, blast);
  if (e) e->Active(transform()->position(), ID, gameObject()->layer(), player);
}
