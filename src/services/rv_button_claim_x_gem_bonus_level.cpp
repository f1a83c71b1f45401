#include "services/rv_button_claim_x_gem_bonus_level.hpp"

#include "game/game_manager.hpp"
#include "meta/ui_manager.hpp"
#include "meta/data_manager.hpp"
#include "platform/scene/game_object.hpp"
#include "services/rv_bonus_x.hpp"

void RV_ButtonClaimXGemBonusLevel::OnClick_Claim_XGem_BonusLevel() {
  if (rvBonusX) rvBonusX->StopAction();
  if (!Request(PlacementNameType::Bonus_Level_Winning)) return;
  // The button stays up with its frozen reward while the video plays.
  Show(noThanks_button, false);
  Show(rv_lockButton, false);
}

void RV_ButtonClaimXGemBonusLevel::Claim_Reward() {
  StopAllCoroutines();
  StartCoroutine(C_Claim());
}

Routine RV_ButtonClaimXGemBonusLevel::C_Claim() {
  pendingCoins_ = rvBonusX ? rvBonusX->coinClaim : 0;
  Show(gemAnimation, true);
  co_await Seconds(1.6);
  const int coins = pendingCoins_;
  pendingCoins_ = 0;
  DataManager::AddCoin(coins, "video_multiplier");
  co_await Seconds(0.4);
  Show(gemAnimation, false);
  OnClick_NoThanks();
}

void RV_ButtonClaimXGemBonusLevel::OnDisable() {
  RV_ButtonBase::OnDisable();
  // A watched video is paid even when the screen is left before the coins have landed.
  if (pendingCoins_ > 0) {
    const int coins = pendingCoins_;
    pendingCoins_ = 0;
    DataManager::AddCoin(coins, "video_multiplier");
  }
}

void RV_ButtonClaimXGemBonusLevel::OnClick_NoThanks() {
  if (UIManager::Instance) UIManager::Instance->Disable_All_Menu();
  if (GameManager::Instance) GameManager::Instance->GenerateLevel();
}
