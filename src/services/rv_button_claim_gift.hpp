#pragma once
#include <functional>

#include "services/rv_button_base.hpp"

/// The gift panel's claim video: pays the gift's coins.
class RV_ButtonClaimGift : public RV_ButtonBase {
 public:
  /// The gift panel's RewardClaimGift and NextPhase (the panel sets them when it is built).
  std::function<void()> onRewardClaimGift;
  std::function<void()> onNextPhase;
  void OnClick_ClaimGift();
  void OnClick_NoThank();
  void Claim_Reward() override;
};
