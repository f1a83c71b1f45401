#pragma once
#include "board/typed_pool.hpp"
#include "players/bullet.hpp"

/// A pool of one colour's ordinary shots. Each colour is its own class with its own Instance.
template <typename Self>
class PoolBulletOfColour : public TypedPool<Bullet> {
 public:
  static inline Self* Instance = nullptr;

  PoolBulletOfColour() { fillBatch = 20; }

  Bullet* GetBulletInPool() { return Take(); }
  /// Disables every shot of the pool, including those added by growth: a shot left flying
  /// would claim cubes of the next level.
  void HideAll() {
    for (Bullet* b : listObject) b->DisableBullet();
  }

  void Awake() override { Instance = static_cast<Self*>(this); }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};

class PoolBullet_Yellow final : public PoolBulletOfColour<PoolBullet_Yellow> {};
class PoolBullet_Blue final : public PoolBulletOfColour<PoolBullet_Blue> {};
class PoolBullet_Red final : public PoolBulletOfColour<PoolBullet_Red> {};
class PoolBullet_Green final : public PoolBulletOfColour<PoolBullet_Green> {};
