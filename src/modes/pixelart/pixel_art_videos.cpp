#include "modes/pixelart/pixel_art_videos.hpp"

#include "services/reward_video_ad_manager.hpp"

namespace PixelArtVideos {

bool IsRewardedVideoAds_Available() {
  return RewardVideoAdManager::Instance && RewardVideoAdManager::Instance->IsRewardedVideoAds_Available();
}

bool ShowMultiplyStack(std::function<void()> onReward) {
  RewardVideoAdManager* manager = RewardVideoAdManager::Instance;
  if (!manager) return false;
  // A paid video of this placement, asked for with no button, switches the storage on.
  manager->activeStorageAds = std::move(onReward);
  bool shown = false;
  manager->ShowRewardedVideoAds(nullptr, shown, RewardVideoAdManager::PlacementNameType::Mulitply_Stack);
  return shown;
}

}  // namespace PixelArtVideos
