/*
 * Shows rewarded videos through AdMediation and routes each payout to its receiver.
 * ShowRewardedVideoAds stores the button and placement and raises two flags, which the service's
 * events lower again: awaitingPayout_ keeps a video from paying twice, and videoOnScreen_ tracks
 * the showing. The reward may arrive before or after the close, so closing leaves the payout open,
 * while a failed show ends it.
 */
#include "services/reward_video_ad_manager.hpp"

#include "meta/data_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/services/ad_mediation.hpp"
#include "platform/ui/text.hpp"
#include "services/ad_manager.hpp"
#include "services/rv_block_cash.hpp"
#include "services/rv_button_base.hpp"
#include "services/rv_button_claim_gift.hpp"
#include "services/rv_button_claim_turret.hpp"
#include "services/rv_button_claim_x_gem.hpp"
#include "services/rv_button_claim_x_gem_bonus_level.hpp"
#include "services/rv_button_fill_gift.hpp"
#include "services/rv_button_fill_turret.hpp"
#include "services/rv_button_offline_earnings.hpp"
#include "services/rv_button_skip_level.hpp"
#include "services/rv_turret_cash.hpp"

namespace {
// Indexed by the enum's value, so the order must match PlacementNameType and each value needs an
// entry; one left out would put a null pointer at the end.
const char* const kNames[RewardVideoAdManager::kPlacementCount] = {
    "End_Level_Winning", "Skip_Level",      "Revive_RV",       "Gift_Progression", "Gift_Claim",    "Skin_Progression",
    "Skin_Claim",        "Upgrade_Dice",    "Upgrade_Ernings", "Skin_Store",       "Store_Gems",    "Mulitply_Stack",
    "Offline_Earning",   "Turret_Cash",     "Block_Cash",      "Bonus_Level_Winning"};

// The button remembered by the router, if it is of the kind the placement pays.
template <typename T>
void ClaimOn(RV_ButtonBase* button) {
  // The button must not be null. The payout component is looked up on the button's own object, and
  // without one of that kind nothing is claimed.
  if (T* t = button->gameObject()->GetComponent<T>()) t->Claim_Reward();
}
}  // namespace

std::string RewardVideoAdManager::PlacementName(PlacementNameType placement) {
  const int i = static_cast<int>(placement);
  return i >= 0 && i < kPlacementCount ? kNames[i] : "";
}

void RewardVideoAdManager::RegisterHandlers() {
  AdMediation* service = AdMediation::Instance;
  // Registering twice with one service would run the handlers twice per event. With no service
  // yet, nothing is recorded, so a later call can still register.
  if (!service || registeredWith_ == service) return;
  registeredWith_ = service;
  AdMediation::RewardedHandlers h;
  h.opened = [this] { OnRewardedVideoAdOpenedEvent(); };
  h.closed = [this] { OnRewardedVideoAdClosedEvent(); };
  h.rewarded = [this](const std::string& placement) { OnRewardedVideoAdRewardedEvent(placement); };
  h.showFailed = [this](const std::string&) { OnRewardedVideoAdShowFailedEvent(); };
  // Availability, start, end and clicks need nothing: the buttons watch availability themselves.
  service->AddRewardedHandlers(std::move(h));
}

void RewardVideoAdManager::OnDestroy() {
  // A newer manager may have taken over Instance in its Awake; that one must stay.
  if (Instance == this) Instance = nullptr;
}

bool RewardVideoAdManager::IsRewardedVideoAds_Available() const {
  return AdMediation::Instance && AdMediation::Instance->IsRewardedVideoAvailable();
}

void RewardVideoAdManager::ShowRewardedVideoAds(RV_ButtonBase* _rvButton, bool& isSucces,
                                                PlacementNameType _placementName) {
  rvButton = _rvButton;
  if (IsRewardedVideoAds_Available()) {
    // Placement and flags are set before the show call, so an event raised from inside it already
    // finds them.
    placementNameType = _placementName;
    isSucces = true;
    awaitingPayout_ = true;
    videoOnScreen_ = true;
    AdMediation::Instance->ShowRewardedVideo(PlacementName(_placementName));
  } else {
    isSucces = false;
  }
}

void RewardVideoAdManager::OnRewardedVideoAdOpenedEvent() {
  Time::timeScale = 0.0f;
  if (AdManager::Instance) AdManager::Instance->isShowAd = true;
}

void RewardVideoAdManager::OnRewardedVideoAdClosedEvent() {
  videoOnScreen_ = false;
  Time::timeScale = 1.0f;
  if (AdManager::Instance) AdManager::Instance->ResetTimer();
  // The button is told, but awaitingPayout_ stays set, so a reward that comes after the close
  // still pays. A button may thus get OnVideoNotPaid first and its claim later.
  if (awaitingPayout_) NotPaid();
}

void RewardVideoAdManager::OnRewardedVideoAdShowFailedEvent() {
  videoOnScreen_ = false;
  if (!awaitingPayout_) return;
  // From here on a reward event for the failed video is ignored.
  awaitingPayout_ = false;
  NotPaid();
}

void RewardVideoAdManager::NotPaid() {
  // A late payout may still come for a closed video; only a failed show rules one out.
  if (rvButton) rvButton->OnVideoNotPaid();
}

void RewardVideoAdManager::OnRewardedVideoAdRewardedEvent(const std::string&) {
  if (!awaitingPayout_) return;
  // Cleared before paying, so a repeated event pays nothing, and a claim that starts another video
  // keeps the flag its request sets.
  awaitingPayout_ = false;
  // The payout follows the last request that found a video, whatever the service's record says.
  const PlacementNameType placement = placementNameType;
  if (placementText) placementText->text = "RV:" + PlacementName(placement);
  using P = PlacementNameType;
  // Upgrade_Dice, Upgrade_Ernings and Mulitply_Stack are paid only here, so their requests must
  // pass a null button: the switch further down has no case for them.
  if (!rvButton) {
    switch (placement) {
      case P::Mulitply_Stack:
        if (activeStorageAds) activeStorageAds();
        break;
      case P::Upgrade_Ernings:
        if (DataManager::Instance) DataManager::Instance->ClaimReward_UpgradeEarnings();
        break;
      case P::Upgrade_Dice:
        if (DataManager::Instance) DataManager::Instance->ClaimReward_UpgradePowerUp();
        break;
      default: break;
    }
    return;
  }
  switch (placement) {
    case P::End_Level_Winning: ClaimOn<RV_ButtonClaimXGem>(rvButton); break;
    case P::Skip_Level: ClaimOn<RV_ButtonSkipLevel>(rvButton); break;
    case P::Gift_Progression: ClaimOn<RV_ButtonFillGift>(rvButton); break;
    case P::Gift_Claim: ClaimOn<RV_ButtonClaimGift>(rvButton); break;
    case P::Skin_Progression: ClaimOn<RV_ButtonFillTurret>(rvButton); break;
    case P::Skin_Claim: ClaimOn<RV_ButtonClaimTurret>(rvButton); break;
    case P::Offline_Earning: ClaimOn<RV_ButtonOfflineEarnings>(rvButton); break;
    case P::Turret_Cash: ClaimOn<RV_TurretCash>(rvButton); break;
    case P::Block_Cash: ClaimOn<RV_BlockCash>(rvButton); break;
    case P::Bonus_Level_Winning: ClaimOn<RV_ButtonClaimXGemBonusLevel>(rvButton); break;
    default: break;
  }
}
