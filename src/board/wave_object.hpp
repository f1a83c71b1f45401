#pragma once
#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

/// The growing ring that sweeps the board away after a win: every cube it touches shrinks away.
class WaveObject : public Behaviour {
 public:
  /// Grows from nothing to a scale of 200 over 5 s around the point, then hides.
  void Active(Vector3 _position);
  void Hide();

  void OnTriggerEnter(Collider* other) override;

 private:
  Routine C_HideLater();
};
