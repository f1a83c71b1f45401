/*
 * Routes bullet requests to one of four colour pools by number, and hides the bullets of every
 * pool that exists.
 */
#include "board/pool_bullet.hpp"

#include "board/pool_bullet_colour.hpp"

// Numbers 0 to 3 mean yellow, blue, red and green; any other number, or a pool without an
// instance, gives null, so callers must check.
Bullet* PoolBullet::GetBulletInPool(int number) {
  switch (number) {
    case 0: return PoolBullet_Yellow::Instance ? PoolBullet_Yellow::Instance->GetBulletInPool() : nullptr;
    case 1: return PoolBullet_Blue::Instance ? PoolBullet_Blue::Instance->GetBulletInPool() : nullptr;
    case 2: return PoolBullet_Red::Instance ? PoolBullet_Red::Instance->GetBulletInPool() : nullptr;
    case 3: return PoolBullet_Green::Instance ? PoolBullet_Green::Instance->GetBulletInPool() : nullptr;
    default: return nullptr;
  }
}

void PoolBullet::HideAll() {
  if (PoolBullet_Yellow::Instance) PoolBullet_Yellow::Instance->HideAll();
  if (PoolBullet_Blue::Instance) PoolBullet_Blue::Instance->HideAll();
  if (PoolBullet_Red::Instance) PoolBullet_Red::Instance->HideAll();
  if (PoolBullet_Green::Instance) PoolBullet_Green::Instance->HideAll();
}

void PoolBullet::OnDestroy() {
  // Clears the pointer only if it still refers to this object, so a newer instance survives.
  if (Instance == this) Instance = nullptr;
}
