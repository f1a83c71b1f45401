#pragma once
#include "services/rv_button_base.hpp"

class RV_BonusX;

/// What the two multiplier buttons share: the press freezes the needle and asks for the video,
/// and a watched video pays the earnings times the needle's zone while the coins fly, then
/// leaves through the button's own decline action.
class RV_MultiplierButton : public RV_ButtonBase {
 public:
  RV_BonusX* rvBonusX = nullptr;
  /// The flying coins shown while the reward is paid.
  GameObject* gemAnimation = nullptr;

  /// Leaves the screen the way the button's screen does.
  virtual void OnClick_NoThanks() = 0;
  void Claim_Reward() override;

  void OnDisable() override;
  /// A close while the coins fly still pays them.
  void OnApplicationQuit() override;

 protected:
  /// Freezes the needle (also with no video ready) and asks for the video for the placement.
  void PressVideo(PlacementNameType placement);

 private:
  Routine C_Claim();
  void PayPendingCoins();
  /// The reward on its way while the coins fly; paid at once if the screen goes first.
  int pendingCoins_ = 0;
};
