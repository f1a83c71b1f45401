#pragma once
#include <string>
#include <vector>

#include "platform/services/rewarded_ads.hpp"

/// Rewarded videos on demand: ready or not as the test says; a shown video waits until the test
/// finishes it with Finish(rewarded).
class FakeRewardedAds : public RewardedAds {
 public:
  FakeRewardedAds() : previous_(Instance) { Instance = this; }
  ~FakeRewardedAds() override {
    if (Instance == this) Instance = previous_;
  }
  bool available = false;
  std::vector<std::string> shown;

  bool IsRewardedVideoAvailable() const override { return available; }
  bool ShowRewardedVideo(const std::string& placement, Done done) override {
    if (!available) return false;
    shown.push_back(placement);
    done_ = std::move(done);
    return true;
  }
  void Finish(bool rewarded) {
    Done done = std::move(done_);
    if (done) done(rewarded);
  }

 private:
  RewardedAds* previous_;
  Done done_;
};
