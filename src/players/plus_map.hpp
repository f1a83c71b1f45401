#pragma once
#include <array>
#include <vector>

#include "platform/physics/physics.hpp"
#include "platform/scene/behaviour.hpp"
#include "players/plus_object.hpp"

class CanonDiceGame;

/// The plus objects of the dice phase: multipliers and boosters scattered over the floor.
class PlusMap : public Behaviour {
 public:
  /// The booster list of the current dice phase.
  std::array<int, 3> boostIndexArray{0, 0, 0};
  /// The plus objects are in place for this dice phase.
  bool isAciveMap = false;
  /// The objects placed in this dice phase, in placing order.
  std::vector<PlusObject*> listPlusObject;
  /// Layers searched for plus objects already in place.
  LayerMask layerDice = 0;

  /// The battle whose dice phase this is, handed over when the map is laid out.
  CanonDiceGame* CDG = nullptr;

  /// Lays out this dice phase's plus objects and sets isAciveMap once they are in place.
  virtual void ActiveMap(CanonDiceGame& _CDG);
  void SetMaxNumber();
  void SetBooster(int _index, PlusObject* plusObject);
  /// Hides the plus objects and clears isAciveMap.
  virtual void DisableMap();
  /// The same, after stopping a layout still running (level end, board hidden).
  void DisaleMapp_StopAction();

  void Awake() override;

 private:
  bool BoosterTurn() const;
  Routine C_ActiveMap();
  void MakeBoostList();
  int PlayerCount() const;
};
