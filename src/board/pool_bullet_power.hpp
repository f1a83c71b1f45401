#pragma once
#include "board/typed_pool.hpp"
#include "players/bullet.hpp"

/// The shared pool of power shots (rockets, bombs, hammers) of every colour.
class PoolBulletPower final : public TypedPool<Bullet> {
 public:
  static inline PoolBulletPower* Instance = nullptr;

  PoolBulletPower() { fillBatch = 0; }

  Bullet* GetBulletInPool() { return Take(); }
  /// Disables every power shot, including those added by growth.
  void HideAll();

  void Awake() override { Instance = this; }
  void OnDestroy() override;
};
