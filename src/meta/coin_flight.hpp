#pragma once
#include <vector>

#include "platform/scene/behaviour.hpp"

class RectTransform;

/// Coins that burst from one widget and fly to the balance each time the object is shown. The
/// coins are made once (children of this object, which fills the screen) and reused.
class CoinFlight : public Behaviour {
 public:
  std::vector<RectTransform*> coins;
  RectTransform* from = nullptr;
  RectTransform* to = nullptr;
  /// Seconds from the burst to the last coin's arrival.
  float duration = 0.9f;

  void Play();
  void OnEnable() override { Play(); }
  void OnDisable() override;
};
