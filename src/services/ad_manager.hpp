#pragma once
#include "platform/scene/behaviour.hpp"

/// Interstitial and banner scheduling. The schedule itself is not built yet: until it is, no
/// advert interrupts play and these timers do nothing.
class AdManager : public Behaviour {
 public:
  static inline AdManager* Instance = nullptr;
  /// An interstitial or rewarded video is open.
  bool isShowAd = false;

  /// Restarts the idle timer.
  void ResetTimer() {}
  /// Starts the 30-second play timer of interstitials.
  void StartAd30() {}
  void StopAd30() {}

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};
