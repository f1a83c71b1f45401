#pragma once
#include "services/rv_cash_button.hpp"

/// The shop's block-page video: 1 coin at once and 300 more 1.6 s later.
class RV_BlockCash : public RV_CashButton {
 public:
  /// Asks for the video; the button's look does not change.
  void OnClick_BlockCash() { Request(PlacementNameType::Block_Cash); }
  void Claim_Reward() override;
};
