/*
 * Requests the bar-filling video and forwards payout and decline to the level complete screen,
 * found through UIManager at each call.
 */
#include "services/rv_button_fill_turret.hpp"

#include "meta/complete_ui.hpp"
#include "meta/ui_manager.hpp"
#include "platform/scene/game_object.hpp"

::CompleteUI* RV_ButtonFillTurret::LevelCompleteScreen() {
  UIManager* ui = UIManager::Instance;
  // Null when the manager or its screen is missing; payout and decline then have no effect.
  return ui && ui->CompleteUI ? ui->CompleteUI->GetComponent<::CompleteUI>() : nullptr;
}

void RV_ButtonFillTurret::OnClick_FillTurret() { RequestAndWait(PlacementNameType::Skin_Progression); }

void RV_ButtonFillTurret::Claim_Reward() {
  if (::CompleteUI* complete = LevelCompleteScreen()) complete->Reward_Fill();
}

void RV_ButtonFillTurret::OnClick_NoThank() {
  if (::CompleteUI* complete = LevelCompleteScreen()) complete->NoThanks();
}
