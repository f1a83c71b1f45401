#pragma once
#include "platform/scene/behaviour.hpp"

/// The sound and vibration switches.
class VibrationManager : public Behaviour {
 public:
  static inline VibrationManager* Instance = nullptr;
  /// The player's vibration switch.
  bool canVibration = true;
  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};
