/*
 * Pays a fixed sum after a delay while the coin animation shows. pendingCoins_ holds what is still
 * owed during the wait, so a second claim or OnDisable can pay it at once.
 */
#include "services/rv_cash_button.hpp"

#include "game/null_safe.hpp"
#include "meta/data_manager.hpp"
#include "platform/scene/game_object.hpp"

void RV_CashButton::Claim_Reward() {
  // A payout still in flight is paid before the new one starts, never dropped.
  if (pendingCoins_ > 0) DataManager::AddCoin(pendingCoins_, "video_cash");
  pendingCoins_ = 0;
  // Ends the earlier wait, whose coins were just added above; left running, it would add them
  // again.
  StopAllCoroutines();
  StartCoroutine(C_Claim());
}

Routine RV_CashButton::C_Claim() {
  pendingCoins_ = kCoins;
  Show(gemAnimation, true);
  co_await Seconds(1.6);
  pendingCoins_ = 0;
  DataManager::AddCoin(kCoins, "video_cash");
  Show(gemAnimation, false);
}

void RV_CashButton::OnDisable() {
  RV_ButtonBase::OnDisable();
  if (pendingCoins_ > 0) {
    const int coins = pendingCoins_;
    pendingCoins_ = 0;
    DataManager::AddCoin(coins, "video_cash");
  }
}
