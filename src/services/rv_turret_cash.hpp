#pragma once
#include "services/rv_button_base.hpp"

/// The shop's turret-page video: 300 coins, landing 1.6 s after the payout.
class RV_TurretCash : public RV_ButtonBase {
 public:
  static constexpr int kCoins = 300;
  /// The flying coins shown while the reward is paid.
  GameObject* gemAnimation = nullptr;

  /// Asks for the video; the button's look does not change.
  void OnClick_TurretCash();
  void Claim_Reward() override;

  void OnDisable() override;

 private:
  Routine C_Claim();
  /// The coins on their way; paid at once if the page is closed first.
  int pendingCoins_ = 0;
};
