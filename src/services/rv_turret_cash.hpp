#pragma once
#include "services/rv_cash_button.hpp"

/// The shop's turret-page video: 300 coins, landing 1.6 s after the payout.
class RV_TurretCash : public RV_CashButton {
 public:
  /// Asks for the video; the button's look does not change.
  void OnClick_TurretCash() { Request(PlacementNameType::Turret_Cash); }
};
