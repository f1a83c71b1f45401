/*
 * Answers review requests and launches through a coroutine one frame later, with the outcome
 * already fixed at the time of the call.
 */
#include "platform/services/simulated_review.hpp"

Routine SimulatedReview::AnswerLater(std::function<void()> answer) {
  co_await NextFrame{};
  answer();
}

void SimulatedReview::RequestReviewFlow(RequestCallback done) {
  ++requests;
  bool ok = !failRequest;
  // Ticket 0 marks failure, and LaunchReviewFlow refuses it.
  int ticket = ok ? nextTicket_++ : 0;
  StartCoroutine(AnswerLater([done, ok, ticket] {
    if (done) done(ok, ticket);
  }));
}

void SimulatedReview::LaunchReviewFlow(int ticket, LaunchCallback done) {
  ++launches;
  bool ok = !failLaunch && ticket != 0;
  StartCoroutine(AnswerLater([done, ok] {
    if (done) done(ok);
  }));
}
