#pragma once
#include "services/rv_button_base.hpp"

class RV_BonusX;

/// The level-won multiplier button: a watched video pays the level's earnings times the zone
/// the needle showed when the button was pressed, then opens the gift panel.
class RV_ButtonClaimXGem : public RV_ButtonBase {
 public:
  RV_BonusX* rvBonusX = nullptr;
  /// The flying coins shown while the reward is paid.
  GameObject* gemAnimation = nullptr;
  /// The gift panel and the pixel-art screen (set by whoever places the button).
  GameObject* giftUI = nullptr;
  GameObject* pixelUI = nullptr;

  /// Freezes the needle (also with no video ready) and asks for the video.
  void OnClick_Claim_XGem_YouWinLevel();
  /// Opens the gift panel and hides the pixel-art screen.
  void OnClick_NoThanks();
  void Claim_Reward() override;

  void OnDisable() override;

 private:
  Routine C_Claim();
  /// The reward on its way while the coins fly; paid at once if the screen goes first.
  int pendingCoins_ = 0;
};
