#pragma once
#include "services/rv_button_base.hpp"

/// What the shop's two cash videos share: a watched video pays 300 coins as they land, 1.6 s
/// after the payout; the button's look does not change.
class RV_CashButton : public RV_ButtonBase {
 public:
  static constexpr int kCoins = 300;
  /// The flying coins shown while the reward is paid.
  GameObject* gemAnimation = nullptr;

  void Claim_Reward() override;

  void OnDisable() override;

 private:
  Routine C_Claim();
  /// The coins on their way; paid at once if the page is closed first.
  int pendingCoins_ = 0;
};
