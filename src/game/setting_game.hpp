#pragma once
#include <string>

#include "platform/scene/behaviour.hpp"

/// The game's feature switches, read where each feature acts. Defaults come from
/// content/config/game_switches.json; --set NAME=VALUE overrides them.
class SettingGame : public Behaviour {
 public:
  enum class FaceDice { Default_Number = 0, Same_Number = 1 };

  static inline SettingGame* Instance = nullptr;

  bool isTrajectory3D = false;
  bool isRemoveAdsAFk20s = false;
  bool isEasyLevelBonus = false;
  bool isChallengeLevel = true;
  bool isPixelHiddenLevel = true;
  bool isRemove4LevelBasic = false;
  bool isTestChallengeLevel = false;
  bool isActiveVibration = true;
  bool isNewControl = true;
  bool isCubeHealth = true;
  bool isDisableBoosterItem = false;
  /// The settings panel's vibration on/off button.
  GameObject* vibrationBtn = nullptr;
  FaceDice faceDice = FaceDice::Default_Number;
  int Same_Number_YellowPlayer = 6;
  int Same_Number_BluePlayer = 5;
  int Same_Number_RedPlayer = 5;
  int Same_Number_GreenPlayer = 5;

  /// Counts the current level as passed and reloads the scene.
  void SkipLevel();

  void Awake() override;
  void OnDestroy() override;
};
