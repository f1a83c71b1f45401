#pragma once
#include "services/rv_multiplier_button.hpp"

/// The level-won multiplier button: a watched video pays the level's earnings times the zone
/// the needle showed when the button was pressed, then opens the gift panel.
class RV_ButtonClaimXGem : public RV_MultiplierButton {
 public:
  /// The gift panel and the pixel-art screen (set by whoever places the button).
  GameObject* giftUI = nullptr;
  GameObject* pixelUI = nullptr;

  /// Freezes the needle (also with no video ready) and asks for the video.
  void OnClick_Claim_XGem_YouWinLevel() { PressVideo(PlacementNameType::End_Level_Winning); }
  /// Opens the gift panel and hides the pixel-art screen.
  void OnClick_NoThanks() override;
};
