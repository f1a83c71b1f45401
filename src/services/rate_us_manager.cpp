/*
 * Runs the store's rating prompt in two steps that each end in a callback. C_Review asks for a
 * ticket, checks a shared answer once a frame until the callback fills it, then launches the
 * prompt with that ticket and waits in the same way. A missing service or a failed first step ends
 * it with no prompt.
 */
#include "services/rate_us_manager.hpp"

#include <memory>

#include "meta/stored_keys.hpp"
#include "platform/services/review_service.hpp"

void RateUsManager::ShowRateUs() {
  int level = Keys::levelGame.Get();
  if (level == 2 || level == 19) StartCoroutine(C_Review());
}

Routine RateUsManager::C_Review() {
  ReviewService* review = ReviewService::Instance;
  if (!review) co_return;
  // The answers may come after this routine was stopped, so they land in shared state.
  struct Answer {
    bool answered = false, ok = false;
    int ticket = 0;
  };
  auto answer = std::make_shared<Answer>();
  review->RequestReviewFlow([answer](bool success, int t) {
    answer->answered = true;
    answer->ok = success;
    answer->ticket = t;
  });
  while (!answer->answered) co_await NextFrame{};
  if (!answer->ok) co_return;
  _playReviewInfo = answer->ticket;
  // Lowered again before the launch, or the second wait would end at once on the first answer.
  answer->answered = false;
  review->LaunchReviewFlow(_playReviewInfo, [answer](bool success) {
    answer->answered = true;
    answer->ok = success;
  });
  while (!answer->answered) co_await NextFrame{};
  _playReviewInfo = 0;
  if (!answer->ok) co_return;
  co_await NextFrame{};
}
