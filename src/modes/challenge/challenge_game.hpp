#pragma once
#include "platform/scene/behaviour.hpp"

/// The challenge level: a standing picture of small cubes to shoot down.
class ChallengeGame : public Behaviour {
 public:
  static inline ChallengeGame* Instance = nullptr;
  /// Scenery of ordinary levels, hidden while a challenge level plays.
  GameObject* bitmalLevel = nullptr;

  /// Builds and starts the challenge battle.
  void GenerateChallengeGame();
  void SetActiveObject(bool _isActive);

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};
