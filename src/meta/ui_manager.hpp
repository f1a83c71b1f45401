#pragma once
#include <vector>

#include "platform/scene/behaviour.hpp"

class Player;

/// Switches the six full-screen panels and holds the level earnings.
class UIManager : public Behaviour {
 public:
  static inline UIManager* Instance = nullptr;

  int halfCoin = 0;
  GameObject* MainMenuUI = nullptr;
  GameObject* InGameUI = nullptr;
  GameObject* CompleteUI = nullptr;
  GameObject* CompleteLevelBonusUI = nullptr;
  GameObject* FailUI = nullptr;
  GameObject* FailLevelBonusUI = nullptr;
  GameObject* dragToAim = nullptr;
  GameObject* swipeLeftRightToShoot = nullptr;

  void Show_MainMenuUI();
  void Disable_All_Menu();
  void Show_InGameUI();
  void ShowCompleteUI(bool _isLevelBonus);
  void UpdateHalfCoin();
  void Show_FailUI(bool _isLevelBonus);
  void HideDradToAim();
  /// With the swipe controls on, shows the swipe hint for 3 s.
  void ActiveSwipeLeftRightToShoot();
  void OnClick_Claim();

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

 private:
  Routine C_Claim();
  Routine C_SwipeHint();
  void ComputeHalfCoin();
  void ShowOnly(GameObject* panel);
};
