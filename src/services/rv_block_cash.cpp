/*
 * Adds one coin at once, then runs RV_CashButton's own payout.
 */
#include "services/rv_block_cash.hpp"

#include "meta/data_manager.hpp"

void RV_BlockCash::Claim_Reward() {
  DataManager::AddCoin(1, "video_cash");
  RV_CashButton::Claim_Reward();
}
