#pragma once
#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class CanonDiceGame;
class Player;

/// The Shield booster's wall at a cannon: a trigger tagged "Shield" on its owner's colour layer
/// that stops every bullet entering it. Its clock runs only during shoot phases.
class Shield : public Behaviour {
 public:
  int ID = 0;
  Player* player = nullptr;
  /// The owner's battle, handed over with the owner.
  CanonDiceGame* CDG = nullptr;

  /// Raises the shield of player _ID at (_pos.x, 2, _pos.z) for _time seconds of shoot-phase
  /// time, then _time seconds more.
  void Active(const Vector3& _pos, int _ID, Player* _player, float _time);
  Routine C_ShieldTime(float _time);
};
