#pragma once
#include <functional>

#include "services/rv_button_base.hpp"

/// The gift panel's fill video: the gift bar gains 20 points and the panel moves on.
class RV_ButtonFillGift : public RV_ButtonBase {
 public:
  /// The gift panel's RewardFillGift and NextPhase (the panel sets them when it is built).
  std::function<void()> onRewardFillGift;
  std::function<void()> onNextPhase;
  void OnClick_FillGift();
  void OnClick_NoThank();
  /// Pays only for a video asked for while the offer has been up this time.
  void Claim_Reward() override;
  void OnDisable() override;

 private:
  bool askedThisShowing_ = false;
};
