#pragma once

#include "services/rv_button_base.hpp"

class CompleteUI;

/// The level complete screen's fill video: the turret bar runs 10 points further, then the screen
/// moves on.
class RV_ButtonFillTurret : public RV_ButtonBase {
 public:
  void OnClick_FillTurret();
  void OnClick_NoThank();
  void Claim_Reward() override;

  /// The CompleteUI component of the level complete screen, if there is one.
  static ::CompleteUI* LevelCompleteScreen();
};
