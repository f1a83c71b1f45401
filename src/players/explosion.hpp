#pragma once
#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class Player;
class SphereCollider;

/// A blast left by a power shot where it strikes a cube. Shown, it hits once every cube inside
/// its sphere and kills any enemy cannon there; one frame after its first cube the volume is
/// switched off, and once its burst has played out the blast hides itself and is free again in
/// the explosion pool.
class Explosion : public Behaviour {
 public:
  enum class Kind { Hammer = 0, Bomb = 1, Rocket = 2 };

  int ID = 0;
  Player* player = nullptr;
  /// The blast volume, a trigger (its radius is the size of the blast).
  SphereCollider* col = nullptr;
  /// Seconds the blast stays shown, as long as its burst plays (designers' value).
  float lifetime = 1.2f;

  virtual Kind kind() const = 0;

  /// Shows the blast of player _ID at (_pos.x, 2, _pos.z) on physics layer _layerIndex.
  void Active(const Vector3& _pos, int _ID, int _layerIndex, Player* _player);

  void OnTriggerEnter(Collider* other) override;

 private:
  Routine C_DisableCollider();
  Routine C_Life();
  bool isDisabling_ = false;
};

class HammerExplosion : public Explosion {
 public:
  Kind kind() const override { return Kind::Hammer; }
};

class BombExplosion : public Explosion {
 public:
  Kind kind() const override { return Kind::Bomb; }
};

class RocketExplosion : public Explosion {
 public:
  Kind kind() const override { return Kind::Rocket; }
};
