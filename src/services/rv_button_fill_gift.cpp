#include "services/rv_button_fill_gift.hpp"

#include "platform/scene/game_object.hpp"

void RV_ButtonFillGift::OnClick_FillGift() {
  askedThisShowing_ = true;
  RequestAndWait(PlacementNameType::Gift_Progression);
}

void RV_ButtonFillGift::Claim_Reward() {
  // A video closed early may pay after the panel was left; by then the next showing has a bar of
  // its own, and the payout must not fill it a second time.
  if (!askedThisShowing_) return;
  askedThisShowing_ = false;
  if (onRewardFillGift) onRewardFillGift();
}

void RV_ButtonFillGift::OnDisable() {
  RV_ButtonBase::OnDisable();
  askedThisShowing_ = false;
}

void RV_ButtonFillGift::OnClick_NoThank() {
  if (onNextPhase) onNextPhase();
}
