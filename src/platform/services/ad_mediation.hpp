#pragma once
#include <functional>
#include <string>

/// The ad-mediation service, as narrow as the game needs it: rewarded videos (ready, show for a
/// placement, events), interstitials (load, ready, show, events) and a bottom banner. Every
/// event arrives on the main thread, on a later frame than the call that caused it. Game code
/// reaches adverts only through this interface.
class AdMediation {
 public:
  using Callback = std::function<void()>;

  /// What the service reports about rewarded videos. Unset members are simply not called.
  struct RewardedHandlers {
    Callback opened;
    Callback closed;
    /// The user earned the reward; the argument is the placement the video was shown for.
    std::function<void(const std::string& placement)> rewarded;
    std::function<void(bool available)> availabilityChanged;
    Callback started;
    Callback ended;
    Callback clicked;
    std::function<void(const std::string& error)> showFailed;
  };

  struct InterstitialHandlers {
    Callback ready;
    std::function<void(const std::string& error)> loadFailed;
    Callback showSucceeded;
    std::function<void(const std::string& error)> showFailed;
    Callback clicked;
    Callback opened;
    Callback closed;
  };

  struct BannerHandlers {
    Callback loaded;
    std::function<void(const std::string& error)> loadFailed;
    Callback clicked;
    Callback screenPresented;
    Callback screenDismissed;
    Callback leftApplication;
  };

  virtual ~AdMediation() = default;

  virtual void AddRewardedHandlers(RewardedHandlers handlers) = 0;
  /// A rewarded video is loaded and can be shown now.
  virtual bool IsRewardedVideoAvailable() const = 0;
  /// Shows a rewarded video for the placement (its name as the service knows it). With none
  /// ready the service reports a show failure.
  virtual void ShowRewardedVideo(const std::string& placement) = 0;

  virtual void AddInterstitialHandlers(InterstitialHandlers handlers) = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  /// Shows the loaded interstitial; the placement names it in the service's reports.
  virtual void ShowInterstitial(const std::string& placement) = 0;

  virtual void AddBannerHandlers(BannerHandlers handlers) = 0;
  /// Loads a banner of the size the service picks for the screen, at the bottom.
  virtual void LoadBottomBanner() = 0;
  virtual void DisplayBanner() = 0;

  /// The service the game uses; set by the scene that owns it.
  static inline AdMediation* Instance = nullptr;
};
