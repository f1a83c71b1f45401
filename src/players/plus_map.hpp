#pragma once
#include "platform/scene/behaviour.hpp"

/// The plus objects of the dice phase: multipliers and boosters on the floor.
class PlusMap : public Behaviour {
 public:
  /// The plus objects are in place for this dice phase.
  bool isAciveMap = false;
  /// Lays out this dice phase's plus objects and sets isAciveMap once they are in place.
  virtual void ActiveMap();
  /// Hides the plus objects and clears isAciveMap.
  virtual void DisableMap();
};
