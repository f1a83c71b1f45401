#pragma once

#include "services/rv_button_base.hpp"

class CompleteUI;

/// The level complete screen's claim video: grants the turret the bar just unlocked.
class RV_ButtonClaimTurret : public RV_ButtonBase {
 public:
  void OnClick_ClaimTurret();
  void OnClick_NoThank();
  void Claim_Reward() override;

  /// The CompleteUI component of the level complete screen, if there is one.
  static ::CompleteUI* LevelCompleteScreen();
};
