/*
 * Shows a reward button in stages and passes its video requests on. Enabling the button, or a
 * video that ends unpaid, restarts C_Entrance, while Update sets the lock again every frame.
 */
#include "services/rv_button_base.hpp"

#include "game/null_safe.hpp"
#include "platform/scene/game_object.hpp"

void RV_ButtonBase::OnEnable() {
  StopAllCoroutines();
  StartCoroutine(C_Entrance());
}

void RV_ButtonBase::OnDisable() { StopAllCoroutines(); }

void RV_ButtonBase::OnVideoNotPaid() {
  // An inactive button needs no restart here, as its next OnEnable runs the entrance.
  if (!isActiveAndEnabled()) return;
  StopAllCoroutines();
  StartCoroutine(C_Entrance());
}

Routine RV_ButtonBase::C_Entrance() {
  Show(rv_button, true);
  Show(noThanks_button, false);
  co_await Seconds(1.0);
  Show(noThanks_button, true);
}

void RV_ButtonBase::Update() {
  RewardVideoAdManager* rv = RewardVideoAdManager::Instance;
  Show(rv_lockButton, !(rv && rv->IsRewardedVideoAds_Available()));
}

bool RV_ButtonBase::Request(PlacementNameType placement) {
  // Stays false when there is no manager, so RequestAndWait leaves the buttons up.
  bool success = false;
  if (RewardVideoAdManager::Instance) RewardVideoAdManager::Instance->ShowRewardedVideoAds(this, success, placement);
  return success;
}

void RV_ButtonBase::RequestAndWait(PlacementNameType placement) {
  if (!Request(placement)) return;
  Show(rv_button, false);
  Show(noThanks_button, false);
  Show(rv_lockButton, false);
}
