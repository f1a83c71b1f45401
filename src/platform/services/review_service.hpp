#pragma once
#include <functional>

/// The store's in-app review flow: request a ticket, then launch the flow with it.
class ReviewService {
 public:
  using RequestCallback = std::function<void(bool ok, int ticket)>;
  using LaunchCallback = std::function<void(bool ok)>;
  virtual ~ReviewService() = default;
  /// Asynchronous: the callback arrives on a later frame.
  virtual void RequestReviewFlow(RequestCallback done) = 0;
  virtual void LaunchReviewFlow(int ticket, LaunchCallback done) = 0;
  static inline ReviewService* Instance = nullptr;
};
