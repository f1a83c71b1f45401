#include "services/rv_multiplier_button.hpp"

#include "game/null_safe.hpp"
#include "meta/data_manager.hpp"
#include "platform/scene/game_object.hpp"
#include "services/rv_bonus_x.hpp"

void RV_MultiplierButton::PressVideo(PlacementNameType placement) {
  if (rvBonusX) rvBonusX->StopAction();
  if (!Request(placement)) return;
  // The button stays up with its frozen reward while the video plays.
  Show(noThanks_button, false);
  Show(rv_lockButton, false);
}

void RV_MultiplierButton::Claim_Reward() {
  StopAllCoroutines();
  StartCoroutine(C_Claim());
}

Routine RV_MultiplierButton::C_Claim() {
  pendingCoins_ = rvBonusX ? rvBonusX->coinClaim : 0;
  // The video has paid: its button goes while the coins fly, so it invites no second video.
  Show(rv_button, false);
  Show(noThanks_button, false);
  Show(gemAnimation, true);
  co_await Seconds(1.6);
  const int coins = pendingCoins_;
  pendingCoins_ = 0;
  DataManager::AddCoin(coins, "video_multiplier");
  co_await Seconds(0.4);
  Show(gemAnimation, false);
  OnClick_NoThanks();
}

void RV_MultiplierButton::OnDisable() {
  RV_ButtonBase::OnDisable();
  PayPendingCoins();
}

void RV_MultiplierButton::OnApplicationQuit() { PayPendingCoins(); }

void RV_MultiplierButton::PayPendingCoins() {
  // A watched video is paid even when the screen is left, or the game closed, before the coins
  // have landed.
  if (pendingCoins_ > 0) {
    const int coins = pendingCoins_;
    pendingCoins_ = 0;
    DataManager::AddCoin(coins, "video_multiplier");
  }
}
