/*
 * Requests the turret video and forwards payout and decline to the level complete screen, which is
 * looked up afresh on each call.
 */
#include "services/rv_button_claim_turret.hpp"

#include "meta/complete_ui.hpp"
#include "meta/ui_manager.hpp"
#include "platform/scene/game_object.hpp"

::CompleteUI* RV_ButtonClaimTurret::LevelCompleteScreen() {
  UIManager* ui = UIManager::Instance;
  // Gives null if the manager or its screen is missing, and the callers then do nothing.
  return ui && ui->CompleteUI ? ui->CompleteUI->GetComponent<::CompleteUI>() : nullptr;
}

void RV_ButtonClaimTurret::OnClick_ClaimTurret() { RequestAndWait(PlacementNameType::Skin_Claim); }

void RV_ButtonClaimTurret::Claim_Reward() {
  if (::CompleteUI* complete = LevelCompleteScreen()) complete->Reward_Claim();
}

void RV_ButtonClaimTurret::OnClick_NoThank() {
  if (::CompleteUI* complete = LevelCompleteScreen()) complete->NoThanks();
}
