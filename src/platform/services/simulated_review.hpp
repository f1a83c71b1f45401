#pragma once
#include "platform/scene/behaviour.hpp"
#include "platform/services/review_service.hpp"

/// A desktop stand-in for the review flow: answers one frame later; failures can be switched on.
class SimulatedReview : public Behaviour, public ReviewService {
 public:
  bool failRequest = false;
  bool failLaunch = false;
  int requests = 0;
  int launches = 0;

  void RequestReviewFlow(RequestCallback done) override;
  void LaunchReviewFlow(int ticket, LaunchCallback done) override;
  void Awake() override { ReviewService::Instance = this; }
  void OnDestroy() override {
    if (ReviewService::Instance == this) ReviewService::Instance = nullptr;
  }

 private:
  Routine AnswerLater(std::function<void()> answer);
  int nextTicket_ = 1;
};
