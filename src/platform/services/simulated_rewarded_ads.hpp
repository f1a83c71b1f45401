#pragma once
#include "platform/scene/behaviour.hpp"
#include "platform/services/rewarded_ads.hpp"

/// A desktop stand-in for rewarded videos. Until the simulated advert player exists it has no
/// video to offer: every request is answered "no video" and written to the trace.
class SimulatedRewardedAds : public Behaviour, public RewardedAds {
 public:
  int requests = 0;

  bool IsRewardedVideoAvailable() const override { return false; }
  bool ShowRewardedVideo(const std::string& placement, Done done) override;

  void Awake() override { RewardedAds::Instance = this; }
  void OnDestroy() override {
    if (RewardedAds::Instance == this) RewardedAds::Instance = nullptr;
  }
};
