#pragma once
#include "services/rv_multiplier_button.hpp"

/// The level-bonus complete screen's multiplier button: a watched video pays the earnings times
/// the needle's zone, then the next level is set up.
class RV_ButtonClaimXGemBonusLevel : public RV_MultiplierButton {
 public:
  /// Freezes the needle (also with no video ready) and asks for the video.
  void OnClick_Claim_XGem_BonusLevel() { PressVideo(PlacementNameType::Bonus_Level_Winning); }
  /// Leaves the screen for the next level.
  void OnClick_NoThanks() override;
  /// The video paid: its reward replaces the card's plain one.
  void Claim_Reward() override;
};
