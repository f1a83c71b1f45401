#pragma once
#include <functional>

/// The one door of the pixel-art bonus to rewarded videos: is one ready, and show one for the
/// video storage. onReward runs when the video was watched to the end; a video that fails or is
/// closed early calls nothing.
namespace PixelArtVideos {
bool IsRewardedVideoAds_Available();
/// False when no video could be shown.
bool ShowMultiplyStack(std::function<void()> onReward);
}  // namespace PixelArtVideos
