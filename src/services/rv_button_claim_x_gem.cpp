/*
 * Swaps the pixel-art screen for the gift panel, on a decline and also once a payout has finished.
 */
#include "services/rv_button_claim_x_gem.hpp"

#include "game/null_safe.hpp"
#include "platform/scene/game_object.hpp"

void RV_ButtonClaimXGem::OnClick_NoThanks() {
  Show(giftUI, true);
  Show(pixelUI, false);
}
