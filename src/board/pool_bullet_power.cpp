/*
 * Disables the pooled power shots and clears Instance only when it is this pool.
 */
#include "board/pool_bullet_power.hpp"

void PoolBulletPower::HideAll() {
  for (Bullet* b : listObject) b->DisableBullet();
}

void PoolBulletPower::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
