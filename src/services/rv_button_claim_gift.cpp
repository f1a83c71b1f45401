/*
 * Requests the gift video and passes payout and decline to the panel's callbacks, skipping any
 * left unset.
 */
#include "services/rv_button_claim_gift.hpp"

#include "platform/scene/game_object.hpp"

void RV_ButtonClaimGift::OnClick_ClaimGift() { RequestAndWait(PlacementNameType::Gift_Claim); }

void RV_ButtonClaimGift::Claim_Reward() {
  if (onRewardClaimGift) onRewardClaimGift();
}

void RV_ButtonClaimGift::OnClick_NoThank() {
  if (onNextPhase) onNextPhase();
}
