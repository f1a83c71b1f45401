#pragma once
#include <string>
#include <vector>

#include "platform/services/ad_mediation.hpp"
#include "services/ad_manager.hpp"
#include "services/reward_video_ad_manager.hpp"

/// Adverts on demand: rewarded videos and interstitials are ready or not as the test says; a
/// shown advert stays open until the test ends it with Finish. Events reach the handlers at
/// once. Stands in for the scene's service while it lives: the managers of a scene already built
/// register with it when it is made.
class FakeAdMediation : public AdMediation {
 public:
  FakeAdMediation() : previous_(Instance) {
    Instance = this;
    if (RewardVideoAdManager::Instance) RewardVideoAdManager::Instance->RegisterHandlers();
    if (AdManager::Instance) AdManager::Instance->RegisterHandlers();
  }
  ~FakeAdMediation() override {
    if (Instance == this) Instance = previous_;
  }
  bool available = false;
  bool interstitialReady = false;
  /// Shows that will fail: nothing opens, and FailShow / FailInterstitial report it.
  bool failShows = false;
  /// Rewarded placements shown, in order.
  std::vector<std::string> shown;
  std::vector<std::string> interstitials;
  int interstitialLoads = 0;
  std::vector<RewardedHandlers> rewarded;
  std::vector<InterstitialHandlers> interstitial;

  void AddRewardedHandlers(RewardedHandlers h) override { rewarded.push_back(std::move(h)); }
  bool IsRewardedVideoAvailable() const override { return available && !open_; }
  void ShowRewardedVideo(const std::string& placement) override {
    if (!IsRewardedVideoAvailable()) {
      for (auto& h : rewarded)
        if (h.showFailed) h.showFailed("not ready");
      return;
    }
    shown.push_back(placement);
    if (failShows) return;
    open_ = true;
    if (!reportOpenLater) ReportOpened();
  }
  /// Like a real service, reports the video open only when the test says (ReportOpened), on a
  /// later frame than the show.
  bool reportOpenLater = false;
  void ReportOpened() {
    for (auto& h : rewarded)
      if (h.opened) h.opened();
  }
  /// Ends the open video: watched to the end (rewarded, then closed) or closed early.
  void Finish(bool watched) {
    if (!open_) return;
    open_ = false;
    for (auto& h : rewarded) {
      if (watched && h.rewarded) h.rewarded(shown.back());
      if (h.closed) h.closed();
    }
  }
  /// A payout event on its own (a late or repeated one).
  void Reward(const std::string& placement) {
    for (auto& h : rewarded)
      if (h.rewarded) h.rewarded(placement);
  }
  /// Reports that the last show (made with failShows set) failed to play.
  void FailShow() {
    for (auto& h : rewarded)
      if (h.showFailed) h.showFailed("failed");
  }

  void AddInterstitialHandlers(InterstitialHandlers h) override { interstitial.push_back(std::move(h)); }
  void LoadInterstitial() override { ++interstitialLoads; }
  bool IsInterstitialReady() const override { return interstitialReady; }
  void ShowInterstitial(const std::string& placement) override {
    interstitials.push_back(placement);
    interstitialReady = false;
    if (failShows) return;
    for (auto& h : interstitial)
      if (h.opened) h.opened();
  }
  void FailInterstitial() {
    for (auto& h : interstitial)
      if (h.showFailed) h.showFailed("failed");
  }
  void CloseInterstitial() {
    for (auto& h : interstitial)
      if (h.closed) h.closed();
  }
  void AddBannerHandlers(BannerHandlers) override {}
  void LoadBottomBanner() override {}
  void DisplayBanner() override {}

 private:
  AdMediation* previous_;
  bool open_ = false;
};
