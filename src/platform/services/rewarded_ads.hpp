#pragma once
#include <functional>
#include <string>

/// The ad-mediation service's rewarded videos, as the screens need them: is one ready, and show
/// one for a placement. Game code reaches videos only through this interface.
class RewardedAds {
 public:
  /// Called once the video has closed: true when the player watched it to the end.
  using Done = std::function<void(bool rewarded)>;

  virtual ~RewardedAds() = default;
  /// A video is ready to show now.
  virtual bool IsRewardedVideoAvailable() const = 0;
  /// Shows a video for the placement (its name as the service knows it). Returns false, and never
  /// calls done, when no video is ready.
  virtual bool ShowRewardedVideo(const std::string& placement, Done done) = 0;

  /// The service the game uses; set by the scene that owns it.
  static inline RewardedAds* Instance = nullptr;
  /// Instance is set and has a video ready.
  static bool Ready() { return Instance && Instance->IsRewardedVideoAvailable(); }
};
