#pragma once
#include "platform/scene/behaviour.hpp"

/// Asks the store's review service for a rating prompt at two points of progress.
class RateUsManager : public Behaviour {
 public:
  static inline RateUsManager* Instance = nullptr;
  /// Starts the review flow when the stored level counter is 2 or 19.
  void ShowRateUs();
  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

 private:
  Routine C_Review();
  int _playReviewInfo = 0;
};
