/*
 * Runs the interstitial adverts from several coroutines that share three second-counters and the
 * flag isShowAd. The idle loop, the play loop and AdFunc all lead to ShowAd, whose coroutine
 * raises the flag and asks the mediation service for an advert. The flag then stays up until a
 * closed or failed event lowers it, zeroes the counters and loads the next advert. Start registers
 * the handlers before it launches the loops, so those events have somewhere to land.
 */
#include "services/ad_manager.hpp"

#include "game/game_manager.hpp"
#include "game/setting_game.hpp"
#include "platform/app/trace.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/services/ad_mediation.hpp"
#include "platform/ui/text.hpp"

const char* AdManager::AdsTypeName(AdsType type) {
  switch (type) {
    case AdsType::AdsFunc: return "AdsFunc";
    case AdsType::AdsPer30s: return "AdsPer30s";
    case AdsType::AdsAfk20s: return "AdsAfk20s";
  }
  return "";
}

void AdManager::Start() {
  RegisterHandlers();
  StartCoroutine(C_Cooldown());
  StartCoroutine(C_Idle());
  StartCoroutine(C_FirstLoad());
}

void AdManager::RegisterHandlers() {
  AdMediation* service = AdMediation::Instance;
  // A repeat call with the same service ends here, so one close is not handled twice.
  if (!service || registeredWith_ == service) return;
  registeredWith_ = service;
  {
    AdMediation::InterstitialHandlers h;
    h.opened = [this] { OnInterstitialOpened(); };
    h.closed = [this] { OnInterstitialClosed(); };
    h.showFailed = [this](const std::string&) { OnInterstitialShowFailed(); };
    // Ready, load failures, show success and clicks need nothing: the next load comes after a close.
    service->AddInterstitialHandlers(std::move(h));
  }
}

void AdManager::OnDestroy() {
  // Cleared only if it still points here: a newer manager may already have taken the slot in its
  // Awake.
  if (Instance == this) Instance = nullptr;
  // A scene reloaded under an open advert (a developer key) would otherwise start frozen.
  Time::timeScale = 1.0f;
}

Routine AdManager::C_Cooldown() {
  timeCooldown = 0.0f;
  for (;;) {
    co_await RealSeconds(1.0);
    if (!isShowAd) timeCooldown += 1.0f;
  }
}

Routine AdManager::C_Idle() {
  for (;;) {
    co_await RealSeconds(1.0);
    if (isShowAd) continue;
    timeAdAfk20s += 1.0f;
    if (timeAdAfk20s >= kIdleSeconds) {
      // Zeroed before the setting is looked at, so with the idle advert switched off the count
      // starts over instead of passing the test again every second.
      timeAdAfk20s = 0.0f;
      if (!(SettingGame::Instance && SettingGame::Instance->isRemoveAdsAFk20s)) ShowAd(AdsType::AdsAfk20s);
    }
  }
}

void AdManager::Update() {
  // A held button counts as well as a new press, so a long drag does not build up idle time.
  if (Input::GetMouseButtonDown(0) || Input::GetMouseButton(0)) timeAdAfk20s = 0.0f;
}

Routine AdManager::C_FirstLoad() {
  co_await Seconds(8.0);
  if (AdMediation::Instance) AdMediation::Instance->LoadInterstitial();
}

bool AdManager::TimedLevel() {
  GameManager* gm = GameManager::Instance;
  return gm && (gm->timerType == GameManager::TimerType::_45s || gm->timerType == GameManager::TimerType::_60s);
}

void AdManager::StartAd30() { StartCoroutine(C_StartAd30()); }

Routine AdManager::C_StartAd30() {
  while (!GameManager::isVelmoraSDKInit) co_await NextFrame{};
  // Tested after the wait, so the timer type at that moment decides, not the one at the call.
  if (TimedLevel()) co_return;
  timeAd30 = 0.0f;
  isRunAd30 = true;
  // Two loops adding to timeAd30 together would reach 30 in about half the time, so the earlier
  // one is stopped first.
  if (C2_AdPer30) StopCoroutine(C2_AdPer30);
  C2_AdPer30 = StartCoroutine(C_AdPer30());
}

void AdManager::StopAd30() {
  if (TimedLevel()) return;
  timeAd30 = 0.0f;
  isRunAd30 = false;
  if (C2_AdPer30) StopCoroutine(C2_AdPer30);
  C2_AdPer30 = {};
}

Routine AdManager::C_AdPer30() {
  timeAd30 = 0.0f;
  for (;;) {
    if (!isRunAd30) co_return;
    if (!isShowAd) timeAd30 += 1.0f;
    // The first pass adds 1 without waiting, so the count reaches 30 on the 30th pass, after 29
    // one-second waits.
    if (timeAd30 < kPlaySeconds) {
      co_await RealSeconds(1.0);
      continue;
    }
    ShowAd(AdsType::AdsPer30s);
    while (isShowAd) co_await NextFrame{};
    co_await RealSeconds(1.0);
  }
}

void AdManager::ResetTimer() {
  timeAd30 = timeAdAfk20s = timeCooldown = 0.0f;
  isShowAd = false;
}

void AdManager::AdFunc() {
  // The cooldown holds back only these requests; the idle and play loops call ShowAd without
  // testing it.
  if (timeCooldown >= kCooldownSeconds) ShowAd(AdsType::AdsFunc);
}

void AdManager::ShowAd(AdsType adsType) { StartCoroutine(C_ShowAd(adsType)); }

Routine AdManager::C_ShowAd(AdsType adsType) {
  // The flag doubles as a lock: a request made while it is up is dropped, not queued.
  if (isShowAd) co_return;
  isShowAd = true;
  AdMediation* service = AdMediation::Instance;
  if (!service || !service->IsInterstitialReady()) {
    Trace::Event("ad", {{"kind", "interstitial"}, {"placement", AdsTypeName(adsType)}, {"result", "not_ready"}});
    co_await NextFrame{};
    // With nothing ready the counters still go back to 0, so the play loop counts up to 30 again
    // before its next try.
    timeAd30 = timeAdAfk20s = timeCooldown = 0.0f;
    isShowAd = false;
    co_return;
  }
  currentAdsType = adsType;
  if (adsText) adsText->text = std::string("Ads:") + AdsTypeName(adsType);
  service->ShowInterstitial(AdsTypeName(adsType));
}

// Stopping game time does not stop the counters, which run on real seconds; isShowAd does that.
void AdManager::OnInterstitialOpened() { Time::timeScale = 0.0f; }

void AdManager::OnInterstitialClosed() {
  Time::timeScale = 1.0f;
  timeAd30 = timeAdAfk20s = timeCooldown = 0.0f;
  isShowAd = false;
  if (AdMediation::Instance) AdMediation::Instance->LoadInterstitial();
}

void AdManager::OnInterstitialShowFailed() {
  // A show that fails never sends "closed": without this, isShowAd would stay set for good and
  // every timer would wait on it for ever. The failed advert is spent, so the next one loads.
  timeAd30 = timeAdAfk20s = timeCooldown = 0.0f;
  isShowAd = false;
  if (AdMediation::Instance) AdMediation::Instance->LoadInterstitial();
}
