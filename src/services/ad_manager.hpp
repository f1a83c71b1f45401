#pragma once
#include <string>

#include "platform/scene/behaviour.hpp"

class Text;

/// Decides when a full-screen interstitial shows: every 30 seconds of play on an untimed level,
/// after 26 seconds without a touch, or on request once 20 seconds have passed since the last
/// advert. isShowAd tells the rest of the game an advert (interstitial or rewarded video) is on
/// screen or being asked for; the timers stand still while it is set. All timers count whole
/// seconds of real time.
class AdManager : public Behaviour {
 public:
  enum class AdsType { AdsFunc = 0, AdsPer30s = 1, AdsAfk20s = 2 };
  static constexpr float kPlaySeconds = 30.0f;
  static constexpr float kIdleSeconds = 26.0f;
  static constexpr float kCooldownSeconds = 20.0f;

  static inline AdManager* Instance = nullptr;

  AdsType currentAdsType = AdsType::AdsFunc;
  /// Shows "Ads:" and the kind last shown (a diagnostic label).
  Text* adsText = nullptr;
  float timeCooldown = 0.0f;
  bool isShowAd = false;
  float timeAd30 = 0.0f;
  bool isRunAd30 = false;
  float timeAdAfk20s = 0.0f;
  RoutineHandle C2_AdPer30;

  static const char* AdsTypeName(AdsType type);

  void StartAd30();
  void StopAd30();
  /// Every timer to 0 and no advert pending.
  void ResetTimer();
  /// An advert on request, once the cooldown has run.
  void AdFunc();
  void ShowAd(AdsType adsType);

  // The service's interstitial events.
  void OnInterstitialOpened();
  void OnInterstitialClosed();
  void OnInterstitialShowFailed();

  /// Registers the interstitial handlers with the service in use (once per service).
  void RegisterHandlers();

  void Awake() override { Instance = this; }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine C_Cooldown();
  Routine C_Idle();
  Routine C_FirstLoad();
  Routine C_StartAd30();
  Routine C_AdPer30();
  Routine C_ShowAd(AdsType adsType);
  /// Timed levels (45 and 60 seconds) have no 30-second advert.
  static bool TimedLevel();
  const class AdMediation* registeredWith_ = nullptr;
};
