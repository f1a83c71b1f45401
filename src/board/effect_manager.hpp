#pragma once
#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

/// Short particle bursts taken from the general pool, shown for a while and given back.
class EffectManager : public Behaviour {
 public:
  static inline EffectManager* Instance = nullptr;

  /// The burst of a challenge cube broken by a shot, in the cube's colour, shown for 1 s.
  void CubeBreakChallengeEffect(Vector3 _pos, Color _color);
  /// Shows the object, waits _time seconds and hides it again.
  Routine C_ActiveObject(GameObject* _obj, float _time);

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};
