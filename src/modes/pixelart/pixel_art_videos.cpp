#include "modes/pixelart/pixel_art_videos.hpp"

#include "platform/services/rewarded_ads.hpp"

namespace PixelArtVideos {

bool IsRewardedVideoAds_Available() { return RewardedAds::Ready(); }

bool ShowMultiplyStack(std::function<void()> onReward) {
  if (!RewardedAds::Ready()) return false;
  return RewardedAds::Instance->ShowRewardedVideo("Mulitply_Stack", [onReward](bool rewarded) {
    if (rewarded && onReward) onReward();
  });
}

}  // namespace PixelArtVideos
