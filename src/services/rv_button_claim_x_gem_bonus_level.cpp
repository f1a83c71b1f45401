/*
 * Closes the menus and generates a level, on a decline and again as the last step of a payout.
 */
#include "services/rv_button_claim_x_gem_bonus_level.hpp"

#include "game/game_manager.hpp"
#include "meta/ui_manager.hpp"

void RV_ButtonClaimXGemBonusLevel::OnClick_NoThanks() {
  if (UIManager::Instance) UIManager::Instance->Disable_All_Menu();
  if (GameManager::Instance) GameManager::Instance->GenerateLevel();
}

void RV_ButtonClaimXGemBonusLevel::Claim_Reward() {
  // Told before the base class starts the payout, so ahead of any coins being added.
  if (UIManager::Instance) UIManager::Instance->LevelBonusPaidByVideo();
  RV_MultiplierButton::Claim_Reward();
}
