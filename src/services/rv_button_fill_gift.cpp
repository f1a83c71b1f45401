#include "services/rv_button_fill_gift.hpp"

#include "platform/scene/game_object.hpp"

void RV_ButtonFillGift::OnClick_FillGift() { RequestAndWait(PlacementNameType::Gift_Progression); }

void RV_ButtonFillGift::Claim_Reward() {
  if (onRewardFillGift) onRewardFillGift();
}

void RV_ButtonFillGift::OnClick_NoThank() {
  if (onNextPhase) onNextPhase();
}
