/*
 * Simulates rewarded videos, interstitials and a banner with countdown timers that Update runs on
 * unscaled time. Calls change the state at once but tell the handlers nothing directly: they post
 * events, and the next Update delivers these before it moves the timers on. Rewarded videos reload
 * by themselves, from Start and after a show that ended or failed, while interstitials and the
 * banner load only on request. At most one full-screen advert is up at a time, and showing_,
 * remaining_ and placement_ describe it. Settings and overrides belong before Start, which already
 * uses the rewarded mode and delay.
 */
#include "platform/services/simulated_ad_mediation.hpp"

#include <cmath>

#include "platform/app/trace.hpp"
#include "platform/assets/content.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace {
void TraceAd(const char* kind, const std::string& placement, const char* result) {
  Trace::Event("ad", {{"kind", kind}, {"placement", placement}, {"result", result}});
}

// Splits at the first '='. "slow" gives kind "all" and mode "slow"; "banner=failing" gives
// "banner" and "failing". The result tells only whether the kind is known, so the mode still has
// to go through ParseMode.
bool SplitOverride(const std::string& text, std::string& kind, std::string& mode) {
  const auto eq = text.find('=');
  kind = eq == std::string::npos ? "all" : text.substr(0, eq);
  mode = eq == std::string::npos ? text : text.substr(eq + 1);
  return kind == "all" || kind == "rewarded" || kind == "interstitial" || kind == "banner";
}
}  // namespace

// An unknown name leaves mode untouched. LoadConfig relies on this to keep the current mode when
// the file holds a bad one.
bool SimulatedAdMediation::ParseMode(const std::string& name, Mode& mode) {
  if (name == "ready") mode = Mode::Ready;
  else if (name == "slow") mode = Mode::Slow;
  else if (name == "unavailable") mode = Mode::Unavailable;
  else if (name == "failing") mode = Mode::Failing;
  else return false;
  return true;
}

// Checks the kind before the mode, so when both are wrong the message names the kind. The parsed
// mode is thrown away.
bool SimulatedAdMediation::ValidOverride(const std::string& text, std::string& error) {
  std::string kind, modeName;
  Mode mode;
  if (!SplitOverride(text, kind, modeName)) {
    error = "--ads: unknown advert kind \"" + kind + "\" (rewarded, interstitial or banner)";
    return false;
  }
  if (!ParseMode(modeName, mode)) {
    error = "--ads: unknown mode \"" + modeName + "\" (ready, slow, unavailable or failing)";
    return false;
  }
  return true;
}

// Call this after LoadConfig: the file's modes overwrite what is set here, and an unreadable file
// sets every kind to Unavailable.
bool SimulatedAdMediation::ApplyOverride(const std::string& text, std::string& error) {
  // Everything is checked before the first assignment, so a rejected override changes no setting.
  // The results of the two parsing calls below need no second check.
  if (!ValidOverride(text, error)) return false;
  std::string kind, modeName;
  SplitOverride(text, kind, modeName);
  Mode mode = Mode::Ready;
  ParseMode(modeName, mode);
  if (kind == "all" || kind == "rewarded") rewardedSettings.mode = mode;
  if (kind == "all" || kind == "interstitial") interstitialSettings.mode = mode;
  if (kind == "all" || kind == "banner") bannerSettings.mode = mode;
  return true;
}

void SimulatedAdMediation::LoadConfig(const std::string& path) {
  std::string error;
  auto json = Content::ReadJson(path, error);
  if (!json || !json->is_object()) {
    Log::Warning((json ? path + ": expected an object" : error) + "; no adverts are available");
    rewardedSettings.mode = interstitialSettings.mode = bannerSettings.mode = Mode::Unavailable;
    return;
  }
  // Reads one optional duration. A missing key is silent. A value that is not a number becomes -1
  // and so fails the same range test as a negative one: 0 and 600 are accepted, 600.5 and "5" are
  // reported and leave out as it was.
  auto seconds = [&](const nlohmann::json& obj, const std::string& where, const char* key, float& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    const double v = it->is_number() ? it->get<double>() : -1.0;
    if (v >= 0.0 && v <= kMaxSeconds) out = static_cast<float>(v);
    else Log::Warning(path + ": " + where + "\"" + key + "\" must be 0 to " + std::to_string(int(kMaxSeconds)) +
                      " seconds; the default stays");
  };
  // Reads one advert kind's object. Each value is handled on its own, so a bad mode does not stop
  // the two durations from being read.
  auto kind = [&](const char* name, KindSettings& s) {
    auto it = json->find(name);
    if (it == json->end()) return;
    if (!it->is_object()) {
      Log::Warning(path + ": \"" + name + "\" must be an object; its defaults stay");
      return;
    }
    const std::string where = std::string(name) + ".";
    if (auto m = it->find("mode"); m != it->end()) {
      if (!m->is_string() || !ParseMode(m->get<std::string>(), s.mode))
        Log::Warning(path + ": " + where + "\"mode\" must be ready, slow, unavailable or failing; \"ready\" stays");
    }
    seconds(*it, where, "loadSeconds", s.loadSeconds);
    seconds(*it, where, "watchSeconds", s.watchSeconds);
  };
  kind("rewarded", rewardedSettings);
  kind("interstitial", interstitialSettings);
  kind("banner", bannerSettings);
  // This delay is shared by the three kinds and sits at the top level of the file, hence the empty
  // prefix in the message.
  seconds(*json, "", "slowLoadSeconds", slowLoadSeconds);
}

void SimulatedAdMediation::Awake() {
  AdMediation::Instance = this;
  // Adverts play on real time whatever the game does, also under the pause overlay.
  runsWhilePaused = true;
}

// Instance is cleared only while it still points here, so destroying an old service does not
// unhook a newer one that has replaced it.
void SimulatedAdMediation::OnDestroy() {
  if (AdMediation::Instance == this) AdMediation::Instance = nullptr;
}

// Hides whatever the scene left visible, then begins the first rewarded load without being asked.
void SimulatedAdMediation::Start() {
  if (panel) panel->SetActive(false);
  if (banner) banner->SetActive(false);
  StartRewardedLoad();
}

float SimulatedAdMediation::LoadDelay(const KindSettings& s) const {
  return s.mode == Mode::Slow ? slowLoadSeconds : s.loadSeconds;
}

void SimulatedAdMediation::StartRewardedLoad() {
  // An unavailable service never has a video; it keeps answering "not ready".
  if (rewardedSettings.mode == Mode::Unavailable) return;
  // A delay of 0 still counts as a running load, because only negative values mean idle. It
  // completes at the next timer step in Update.
  rewardedLoad_.left = LoadDelay(rewardedSettings);
}

// Posted events walk the handler list when they are delivered, not when they are posted. A handler
// added in between therefore receives the event too.
void SimulatedAdMediation::AddRewardedHandlers(RewardedHandlers handlers) { rewarded_.push_back(std::move(handlers)); }
void SimulatedAdMediation::AddInterstitialHandlers(InterstitialHandlers handlers) {
  interstitial_.push_back(std::move(handlers));
}
void SimulatedAdMediation::AddBannerHandlers(BannerHandlers handlers) { banners_.push_back(std::move(handlers)); }

// Refused when no video is loaded, when another advert is on screen, or in Failing mode. Only the
// Failing case with a video ready spends that video; a call made while an interstitial is up is
// answered "not_ready" and keeps it.
void SimulatedAdMediation::ShowRewardedVideo(const std::string& placement) {
  if (!IsRewardedVideoAvailable() || rewardedSettings.mode == Mode::Failing) {
    // Taken before rewardedReady_ is cleared, because the trace, the reload and the failure
    // message all depend on the state at the time of the call.
    const bool ready = IsRewardedVideoAvailable();
    TraceAd("rewarded", placement, ready ? "show_failed" : "not_ready");
    if (ready) {
      // A failed show spends the loaded video, as a real one would.
      rewardedReady_ = false;
      Post([this] {
        for (auto& h : rewarded_)
          if (h.availabilityChanged) h.availabilityChanged(false);
      });
      StartRewardedLoad();
    }
    // Posted after the availability event, so handlers learn that the video is gone before they
    // hear that the show failed.
    Post([this, ready] {
      for (auto& h : rewarded_)
        if (h.showFailed) h.showFailed(ready ? "the video failed to play" : "no video is ready");
    });
    return;
  }
  rewardedReady_ = false;
  showing_ = Showing::Rewarded;
  placement_ = placement;
  remaining_ = rewardedSettings.watchSeconds;
  RefreshPanel();
  Post([this] {
    for (auto& h : rewarded_) {
      if (h.availabilityChanged) h.availabilityChanged(false);
      if (h.opened) h.opened();
      if (h.started) h.started();
    }
  });
}

// Does nothing while an interstitial is ready or loading, so repeated calls neither restart the
// delay nor raise a second ready event. Unavailable mode still runs the delay, and Update then
// reports the failure.
void SimulatedAdMediation::LoadInterstitial() {
  if (interstitialReady_ || interstitialLoad_.running()) return;
  interstitialLoad_.left = LoadDelay(interstitialSettings);
}

void SimulatedAdMediation::ShowInterstitial(const std::string& placement) {
  if (!interstitialReady_ || showing_ != Showing::None || interstitialSettings.mode == Mode::Failing) {
    const bool ready = interstitialReady_ && showing_ == Showing::None;
    TraceAd("interstitial", placement, ready ? "show_failed" : "not_ready");
    // Nothing reloads here, unlike for rewarded videos: after a failed or finished interstitial
    // the caller has to ask for the next load.
    if (ready) interstitialReady_ = false;
    Post([this, ready] {
      for (auto& h : interstitial_)
        if (h.showFailed) h.showFailed(ready ? "the interstitial failed to play" : "no interstitial is ready");
    });
    return;
  }
  interstitialReady_ = false;
  showing_ = Showing::Interstitial;
  placement_ = placement;
  remaining_ = interstitialSettings.watchSeconds;
  RefreshPanel();
  Post([this] {
    for (auto& h : interstitial_) {
      if (h.opened) h.opened();
      if (h.showSucceeded) h.showSucceeded();
    }
  });
}

void SimulatedAdMediation::LoadBottomBanner() {
  if (bannerLoaded_ || bannerLoad_.running()) return;
  bannerLoad_.left = LoadDelay(bannerSettings);
}

// May be called before the banner has loaded. The wish is remembered in bannerWanted_ and Update
// calls this again once the load succeeds. Further calls while it is shown do nothing, so "shown"
// is traced once.
void SimulatedAdMediation::DisplayBanner() {
  bannerWanted_ = true;
  if (!bannerLoaded_ || bannerShown_) return;
  bannerShown_ = true;
  if (banner) banner->SetActive(true);
  TraceAd("banner", "bottom", "shown");
}

// Update normally ends an advert when its time runs out, so a click usually finds time left and
// counts as closing early. Clicks with no advert up are ignored.
void SimulatedAdMediation::OnClick_Close() {
  if (showing_ == Showing::None) return;
  FinishAdvert(remaining_ <= 0.0);
}

// Shared end of both advert kinds, reached from the close button or from Update. The kind and
// placement are copied first, and the state is cleared before RefreshPanel, which hides the panel
// only when showing_ is None.
void SimulatedAdMediation::FinishAdvert(bool watchedToEnd) {
  const Showing was = showing_;
  const std::string placement = placement_;
  showing_ = Showing::None;
  remaining_ = 0.0;
  RefreshPanel();
  if (was == Showing::Rewarded) {
    TraceAd("rewarded", placement, watchedToEnd ? "rewarded" : "closed_early");
    // The order is ended, rewarded, closed for each handler, and the first two are skipped after
    // an early close. A handler can therefore treat closed as final: a reward, if there is one,
    // has already arrived.
    Post([this, watchedToEnd, placement] {
      for (auto& h : rewarded_) {
        if (watchedToEnd && h.ended) h.ended();
        if (watchedToEnd && h.rewarded) h.rewarded(placement);
        if (h.closed) h.closed();
      }
    });
    StartRewardedLoad();
  } else {
    TraceAd("interstitial", placement, watchedToEnd ? "watched" : "closed_early");
    Post([this] {
      for (auto& h : interstitial_)
        if (h.closed) h.closed();
    });
  }
}

void SimulatedAdMediation::RefreshPanel() {
  const bool open = showing_ != Showing::None;
  if (panel && panel->activeSelf() != open) panel->SetActive(open);
  if (!open) {
    // Forgetting the shown number forces the next advert to write its texts even if it starts at
    // the same count.
    shownSeconds_ = -1;
    return;
  }
  const bool video = showing_ == Showing::Rewarded;
  // Rounds up, so 4.2 seconds left shows 5. The small subtraction keeps rounding noise such as
  // 4.0000001 from showing 5 instead of 4.
  const int left = static_cast<int>(std::ceil(remaining_ - 1e-6));
  // The texts change once a second, not every frame.
  if (left == shownSeconds_) return;
  shownSeconds_ = left;
  if (titleText) titleText->text = video ? "REWARDED VIDEO" : "ADVERT";
  if (countdownText)
    countdownText->text = video ? "Reward in " + std::to_string(left) : "Closes in " + std::to_string(left);
  if (closeCaption) closeCaption->text = video ? "Close (no reward)" : "Close";
}

void SimulatedAdMediation::Update() {
  // Events posted last frame (or by a handler just now, which wait for the next frame).
  delivering_.swap(posted_);
  // delivering_ now holds the waiting events. Handlers that call back into this class append to
  // posted_, so the loop below never has its own vector grow under it.
  posted_.clear();
  for (auto& e : delivering_) e();
  delivering_.clear();

  const double dt = Time::unscaledDeltaTime;
  // Time is subtracted only while the load runs. With 1.0 second to go and frames of 0.25, it
  // completes on the fourth; the tolerance absorbs a tiny remainder that would cost one more
  // frame.
  if (rewardedLoad_.running() && (rewardedLoad_.left -= dt) <= 1e-9) {
    rewardedLoad_.left = -1.0;
    rewardedReady_ = true;
    Post([this] {
      for (auto& h : rewarded_)
        if (h.availabilityChanged) h.availabilityChanged(true);
    });
  }
  if (interstitialLoad_.running() && (interstitialLoad_.left -= dt) <= 1e-9) {
    interstitialLoad_.left = -1.0;
    const bool ok = interstitialSettings.mode != Mode::Unavailable;
    interstitialReady_ = ok;
    Post([this, ok] {
      for (auto& h : interstitial_) {
        if (ok && h.ready) h.ready();
        if (!ok && h.loadFailed) h.loadFailed("no interstitial to load");
      }
    });
  }
  if (bannerLoad_.running() && (bannerLoad_.left -= dt) <= 1e-9) {
    bannerLoad_.left = -1.0;
    // Failing is treated as a load failure for the banner, whereas for the other two kinds the
    // load succeeds and the show fails.
    const bool ok = bannerSettings.mode != Mode::Unavailable && bannerSettings.mode != Mode::Failing;
    bannerLoaded_ = ok;
    if (!ok) TraceAd("banner", "bottom", "load_failed");
    Post([this, ok] {
      for (auto& h : banners_) {
        if (ok && h.loaded) h.loaded();
        if (!ok && h.loadFailed) h.loadFailed("no banner to load");
      }
    });
    if (ok && bannerWanted_) DisplayBanner();
  }

  // Runs after the loads, so the rewarded load that FinishAdvert starts here loses no time to this
  // frame.
  if (showing_ != Showing::None) {
    remaining_ -= dt;
    if (remaining_ <= 1e-9) FinishAdvert(true);
    else RefreshPanel();
  }
}
