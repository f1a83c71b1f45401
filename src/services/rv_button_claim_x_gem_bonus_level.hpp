#pragma once
#include "services/rv_button_base.hpp"

class RV_BonusX;

/// The level-bonus complete screen's multiplier button: a watched video pays the earnings times
/// the needle's zone, then the next level is set up.
class RV_ButtonClaimXGemBonusLevel : public RV_ButtonBase {
 public:
  RV_BonusX* rvBonusX = nullptr;
  /// The flying coins shown while the reward is paid.
  GameObject* gemAnimation = nullptr;

  /// Freezes the needle (also with no video ready) and asks for the video.
  void OnClick_Claim_XGem_BonusLevel();
  /// Leaves the screen for the next level.
  void OnClick_NoThanks();
  void Claim_Reward() override;

  void OnDisable() override;

 private:
  Routine C_Claim();
  /// The reward on its way while the coins fly; paid at once if the screen goes first.
  int pendingCoins_ = 0;
};
