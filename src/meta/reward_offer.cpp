/*
 * Runs one offer as a small cycle: enabling it shows the video button and later the decline
 * button, a started video hides both, and its callback either pays or starts the cycle again.
 */
#include "meta/reward_offer.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/services/rewarded_ads.hpp"

namespace {
void Show(GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

void RewardOffer::OnEnable() {
  // The video callback also calls OnEnable directly, so an entrance still running must not overlap
  // the new one.
  StopAllCoroutines();
  waitingForVideo_ = false;
  StartCoroutine(C_Entrance());
}

Routine RewardOffer::C_Entrance() {
  Show(videoButton, true);
  Show(declineButton, false);
  co_await Seconds(1.0);
  Show(declineButton, true);
}

void RewardOffer::Update() {
  if (!waitingForVideo_) Show(lockLook, !RewardedAds::Ready());
}

void RewardOffer::OnClick_Video() {
  if (!RewardedAds::Instance) return;
  const bool shown = RewardedAds::Instance->ShowRewardedVideo(placement, [this](bool rewarded) {
    waitingForVideo_ = false;
    if (rewarded && onReward) onReward();
    else OnEnable();
  });
  if (!shown) return;
  waitingForVideo_ = true;
  Show(videoButton, false);
  Show(declineButton, false);
  Show(lockLook, false);
}

void RewardOffer::OnClick_Decline() {
  if (onDecline) onDecline();
}
