#pragma once
#include <functional>

#include "services/rv_button_base.hpp"

/// The offline earnings panel's video: doubles what was earned while away.
class RV_ButtonOfflineEarnings : public RV_ButtonBase {
 public:
  /// The offline panel's Claim_Reward and NoThanks (the panel sets them when it is built).
  std::function<void()> onClaimReward;
  std::function<void()> onNoThanks;
  void OnClick_ClaimGemOfflineEarning();
  void OnClick_NoThank();
  void Claim_Reward() override;
};
