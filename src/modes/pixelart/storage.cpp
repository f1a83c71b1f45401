/*
 * Runs the wait that leads to a rewarded video at an ads storage. The player hooks only flip
 * isTimer; Update turns that flag into a rising or draining timer and at the limit requests the
 * video, whose callback sets isActiveStorageAds. OnEnable restarts the wait but leaves that last
 * flag alone.
 */
#include "modes/pixelart/storage.hpp"

#include <algorithm>
#include <string>

#include "modes/pixelart/pixel_art_videos.hpp"
#include "platform/core/time.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/text_mesh.hpp"
#include "platform/ui/image.hpp"

void Storage::UpdateNumber(int _n) {
  Number = _n;
  if (numberText) numberText->text = std::to_string(_n);
}

void Storage::OnEnable() {
  timer = 0.0f;
  isTimer = false;
  isShowRewardAds = false;
  if (loading) loading->fillAmount = 0.0f;
  if (loadingFrame) loadingFrame->SetActive(false);
}

void Storage::OnDisable() {
  if (loadingFrame) loadingFrame->SetActive(false);
}

void Storage::Update() {
  if (storageType == StorageType::Normal) return;
  const bool available = PixelArtVideos::IsRewardedVideoAds_Available();
  if (lockRewardAdsButton) lockRewardAdsButton->SetActive(!available && !isActiveStorageAds);
  if (trigger) trigger->SetActive(available || isActiveStorageAds);
  // A hidden volume reports no exit: the carrier is taken to have left it.
  if (!available && !isActiveStorageAds) isTimer = false;
  if (!available || isActiveStorageAds || isShowRewardAds) {
    if (loadingFrame) loadingFrame->SetActive(false);
    return;
  }
  // Leaving drains the wait as fast as it filled: 2 s inside, then 1 s outside, leave 1 s and a
  // fill of a third.
  timer += isTimer ? Time::deltaTime : -Time::deltaTime;
  timer = std::clamp(timer, 0.0f, kWaitSeconds);
  if (loading) loading->fillAmount = timer / kWaitSeconds;
  if (loadingFrame) loadingFrame->SetActive(timer > 0.0f);
  if (timer >= kWaitSeconds) {
    // Set before the request, so the following frames return early instead of asking again.
    isShowRewardAds = true;
    PixelArtVideos::ShowMultiplyStack([this] { isActiveStorageAds = true; });
  }
}
