// The seven booster routines a cannon plays in the shoot turn after its die caught a booster.
#include "battle/canon_dice_game.hpp"
#include "board/cube.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/line_renderer.hpp"
#include "players/bullet.hpp"
#include "players/explosion_pool.hpp"
#include "players/player.hpp"
#include "players/shield.hpp"

Routine Player::C_Booster_0_Freezing() { co_await NextFrame{}; }

void Player::LazerHit(const Vector3& _origin, const Vector3& _direction, LayerMask _mask, Vector3* _end) {
  // Only cubes and cannons stop the beam. Shots, blasts and shields share the colour layers with
  // the cubes, so a ray that meets one of them goes on from just beyond it; a ray starting inside
  // a collider does not see it again. The passes are capped so a crowd of shots cannot stall it.
  constexpr int kMaxPasses = 64;
  constexpr float kReach = 100.0f, kStep = 0.01f;
  Vector3 from = _origin;
  float left = kReach;
  for (int pass = 0; pass < kMaxPasses && left > 0.0f; ++pass) {
    auto hit = Physics::Raycast(from, _direction, left, _mask);
    if (!hit) return;
    Cube* cube = hit->gameObject->GetComponent<Cube>();
    Player* cannon = cube ? nullptr : hit->gameObject->GetComponentInParent<Player>();
    if (cube || cannon) {
      if (_end) *_end = hit->point;
      if (cube) cube->ChangeColor(ID);
      if (cannon && cannon->ID != ID) KillByContact(this, cannon, {"laser"});
      return;
    }
    const float travelled = Vec3::Distance(from, hit->point) + kStep;
    from = hit->point + _direction * kStep;
    left -= travelled;
  }
}

Routine Player::C_Booster_1_Lazer() {
  const LayerMask enemy = ID >= 0 && ID < static_cast<int>(listLayerMaskEnemy.size()) ? listLayerMaskEnemy[ID].layerEnemy : 0u;
  if (lazerRenderer) {
    if (CDG && ID >= 0 && ID < static_cast<int>(CDG->m_lazer.size())) lazerRenderer->sharedMaterial = CDG->m_lazer[ID];
    if (lazerRenderer->positionCount() < 2) lazerRenderer->SetPositionCount(2);
  }
  if (lazerMuzzle) lazerMuzzle->SetActive(true);
  if (lazerEndMuzzle) lazerEndMuzzle->SetActive(true);
  int n = 0;
  float time = 8.0f;
  Transform* muzzle = canon.empty() ? nullptr : canon[0];
  while (muzzle) {
    const Vector3 f = muzzle->forward();
    const Vector3 o = muzzle->position() + f * 2.0f;
    Vector3 e = o + f * 100.0f;
    // The muzzle stands above the cube tops; the beam strikes at the height the cannon stands
    // on, where the cubes and the other cannons are, and is drawn from the muzzle to its mark.
    const Vector3 strike(o.x, transform()->position().y, o.z);
    LazerHit(strike, f, enemy, &e);
    if (lazerRenderer) {
      lazerRenderer->SetPosition(0, o);
      lazerRenderer->SetPosition(1, e);
    }
    if (lazerEndMuzzle) lazerEndMuzzle->transform()->SetPosition(e);
    time -= Time::deltaTime;
    n += 1;
    // Every third frame the beam strikes twice: a cube it has just taken now lies on the laser
    // owner's layer, outside the enemy mask, so the second ray reaches the next cube behind it.
    if (n % 3 == 0) LazerHit(strike, f, enemy, nullptr);
    co_await NextFrame{};
    if (time <= 0.0f) break;
  }
  if (lazerRenderer) {
    lazerRenderer->SetPosition(0, Vec3::zero);
    lazerRenderer->SetPosition(1, Vec3::zero);
  }
  if (lazerMuzzle) lazerMuzzle->SetActive(false);
  if (lazerEndMuzzle) lazerEndMuzzle->SetActive(false);
}

Routine Player::C_Booster_2_Rocket() {
  float time = 3.8f;
  do {
    if (CDG) CDG->GenerateBullet(ID, this, 0, Bullet::TypeBullet::Rocket, 1);
    co_await Seconds(0.2);
    time -= 0.2f;
  } while (time > 0.0f);
  co_await NextFrame{};
}

Routine Player::C_Booster_3_Hammer() {
  if (CDG) CDG->GenerateBullet(ID, this, 0, Bullet::TypeBullet::Hammer, 1);
  co_await Seconds(6.0);
  co_await NextFrame{};
}

Routine Player::C_Booster_4_Shield() {
  if (Shield* s = ExplosionPool::Get(*gameObject()->scene())->TakeShield(shield))
    s->Active(transform()->position(), ID, this, 5.0f);
  co_await Seconds(0.5);
}

Routine Player::C_Booster_5_Bomb() {
  float time = 4.0f;
  do {
    if (CDG) CDG->GenerateBullet(ID, this, 0, Bullet::TypeBullet::Bomb, 1);
    co_await Seconds(1.0);
    time -= 1.0f;
  } while (time > 0.0f);
  co_await NextFrame{};
}

Routine Player::C_Booster_6_Dice() {
  isMultiDice = true;
  co_await NextFrame{};
}
