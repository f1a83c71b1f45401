#pragma once
#include "platform/scene/behaviour.hpp"

/// One cannon around the board. This holds what the turn machine reads and calls; the throw,
/// the dice and the fire are filled in by the cannon's own parts.
class Player : public Behaviour {
 public:
  enum class TypePlayer { AutoRotateShoot = 0, Dice = 1 };

  /// Index in the battle's player list: 0 the user (Yellow), 1 Blue, 2 Red, 3 Green.
  int ID = 0;
  bool isDead = false;
  bool IsDoneDice = false;
  bool IsDoneShoot = false;
  /// Position in this turn's random order; the bots pick their target by it.
  int shootIndex = 0;
  /// Shots earned by the last dice phase.
  int bulletNumber = 0;
  TypePlayer typePlayer = TypePlayer::AutoRotateShoot;

  /// Starts the throw (Dice) or the firing (AutoRotateShoot); nothing for a dead player.
  virtual void SetTypePlayer(TypePlayer type);
  /// Turns the settled dice into the shot count.
  virtual void UpdateDiceNumber();
  /// Shows or hides the shot-count label (and hides the booster icon).
  virtual void ActiveNumberText(bool shown);
};
