#pragma once
#include "platform/scene/behaviour.hpp"

/// Puts the banner advert at the bottom of the screen once the publisher service is ready. The
/// game never hides it.
class BannerAdManager : public Behaviour {
 public:
  static inline BannerAdManager* Instance = nullptr;

  void Awake() override { Instance = this; }
  void Start() override;
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

 private:
  Routine C_ShowBanner();
};
