/*
 * Answers the skip offer: accepting asks for the video, and the reward reports the level completed
 * before skipping it; declining clears, closes the menus and generates a level.
 */
#include "services/rv_button_skip_level.hpp"

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "meta/ui_manager.hpp"
#include "platform/scene/game_object.hpp"

void RV_ButtonSkipLevel::OnClick_SkipLevel() { RequestAndWait(PlacementNameType::Skip_Level); }

void RV_ButtonSkipLevel::Claim_Reward() {
  if (GameManager* gm = GameManager::Instance) {
    gm->Analytics_CompletedEvent();
    gm->SkipLevel();
  }
}

void RV_ButtonSkipLevel::OnClick_NoThanks() {
  GameManager* gm = GameManager::Instance;
  // Clearing comes before GenerateLevel, which starts the level over.
  if (gm && gm->canonDiceGame) gm->canonDiceGame->ClearLevel_WhenFail();
  if (UIManager::Instance) UIManager::Instance->Disable_All_Menu();
  if (gm) gm->GenerateLevel();
}
