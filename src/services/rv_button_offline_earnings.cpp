/*
 * Requests the offline earnings video and hands payout and decline to the panel's callbacks; an
 * unset callback is skipped.
 */
#include "services/rv_button_offline_earnings.hpp"

#include "platform/scene/game_object.hpp"

void RV_ButtonOfflineEarnings::OnClick_ClaimGemOfflineEarning() { RequestAndWait(PlacementNameType::Offline_Earning); }

void RV_ButtonOfflineEarnings::Claim_Reward() {
  if (onClaimReward) onClaimReward();
}

void RV_ButtonOfflineEarnings::OnClick_NoThank() {
  if (onNoThanks) onNoThanks();
}
