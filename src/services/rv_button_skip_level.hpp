#pragma once

#include "services/rv_button_base.hpp"

/// The fail screen's skip: a watched video counts the level as completed and moves past it; the
/// decline clears what is left of the lost level and plays it again.
class RV_ButtonSkipLevel : public RV_ButtonBase {
 public:
  void OnClick_SkipLevel();
  void OnClick_NoThanks();
  void Claim_Reward() override;
};
