#pragma once
#include "platform/scene/behaviour.hpp"

class Bullet;

/// Hands out ordinary shots from the pool of the shooter's colour.
class PoolBullet : public Behaviour {
 public:
  static inline PoolBullet* Instance = nullptr;

  /// A free shot of player number's colour (0 Yellow, 1 Blue, 2 Red, 3 Green); nullptr for any
  /// other number or when that colour has no pool.
  Bullet* GetBulletInPool(int number);
  /// HideAll of Yellow, Blue, Red and Green, in that order.
  void HideAll();

  void Awake() override { Instance = this; }
  void OnDestroy() override;
};
