#pragma once
#include <string>
#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/services/ad_mediation.hpp"

class Button;
class Text;

/// A desktop stand-in for the ad-mediation service. Videos and interstitials load after a delay
/// of real time and play on a full-screen panel of our own: a countdown and a close button. A
/// rewarded video watched to its end pays; closed early it does not. How each kind behaves comes
/// from content/config/ads.json and the command line:
///   ready        loads after loadSeconds (the default)
///   slow         loads after slowLoadSeconds
///   unavailable  never loads (interstitial loads report a failure)
///   failing      loads, but every show fails
/// Every outcome is written to the trace as "ad" {kind, placement, result}. Events reach the
/// handlers on the frame after the call that caused them, as a real service's would.
class SimulatedAdMediation : public Behaviour, public AdMediation {
 public:
  enum class Mode { Ready, Slow, Unavailable, Failing };
  struct KindSettings {
    Mode mode = Mode::Ready;
    float loadSeconds = 1.0f;
    /// Length of one advert, in real seconds.
    float watchSeconds = 5.0f;
  };

  KindSettings rewardedSettings{Mode::Ready, 1.0f, 5.0f};
  KindSettings interstitialSettings{Mode::Ready, 1.0f, 3.0f};
  KindSettings bannerSettings{Mode::Ready, 1.0f, 0.0f};
  float slowLoadSeconds = 30.0f;
  /// Longest delay or advert ads.json may ask for, in seconds.
  static constexpr double kMaxSeconds = 600.0;

  /// The advert panel and the banner strip (the scene builds them; any may be missing).
  GameObject* panel = nullptr;
  Text* titleText = nullptr;
  Text* countdownText = nullptr;
  Button* closeButton = nullptr;
  Text* closeCaption = nullptr;
  GameObject* banner = nullptr;

  /// Reads ads.json. A file that cannot be read or parsed is reported and the service acts as
  /// "no adverts available"; a bad single value is reported and its default kept.
  void LoadConfig(const std::string& path);
  /// Applies a command-line override: "MODE" (every kind) or "KIND=MODE", KIND one of rewarded,
  /// interstitial, banner. False, with a message, for anything else.
  bool ApplyOverride(const std::string& text, std::string& error);
  /// Checks an override without applying it (the command line's parser uses it).
  static bool ValidOverride(const std::string& text, std::string& error);
  static bool ParseMode(const std::string& name, Mode& mode);

  /// The close button: ends the advert now (a video closed before its end pays nothing).
  void OnClick_Close();
  /// Seconds left of the advert on screen (0 when none is).
  float remainingSeconds() const { return showing_ == Showing::None ? 0.0f : remaining_; }
  bool isShowingRewarded() const { return showing_ == Showing::Rewarded; }
  bool isShowingInterstitial() const { return showing_ == Showing::Interstitial; }
  bool bannerShown() const { return bannerShown_; }

  void AddRewardedHandlers(RewardedHandlers handlers) override;
  bool IsRewardedVideoAvailable() const override { return rewardedReady_ && showing_ == Showing::None; }
  void ShowRewardedVideo(const std::string& placement) override;
  void AddInterstitialHandlers(InterstitialHandlers handlers) override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitialReady_; }
  void ShowInterstitial(const std::string& placement) override;
  void AddBannerHandlers(BannerHandlers handlers) override;
  void LoadBottomBanner() override;
  void DisplayBanner() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Showing { None, Rewarded, Interstitial };
  /// A load in progress: seconds left, or negative when none is.
  struct Load {
    double left = -1.0;
    bool running() const { return left >= 0.0; }
  };

  void StartRewardedLoad();
  void FinishAdvert(bool watchedToEnd);
  void Post(std::function<void()> event) { posted_.push_back(std::move(event)); }
  float LoadDelay(const KindSettings& s) const;
  void RefreshPanel();

  std::vector<RewardedHandlers> rewarded_;
  std::vector<InterstitialHandlers> interstitial_;
  std::vector<BannerHandlers> banners_;
  std::vector<std::function<void()>> posted_, delivering_;
  bool rewardedReady_ = false, interstitialReady_ = false;
  bool bannerLoaded_ = false, bannerWanted_ = false, bannerShown_ = false;
  Load rewardedLoad_, interstitialLoad_, bannerLoad_;
  Showing showing_ = Showing::None;
  std::string placement_;
  double remaining_ = 0.0;
  /// The whole seconds the countdown shows (-1 while no advert is up).
  int shownSeconds_ = -1;
};
