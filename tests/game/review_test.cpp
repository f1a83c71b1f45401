/*
 * Asks the rate-us manager for a review at chosen stored levels and counts the requests and
 * launches that reach a simulated review service in the same scene.
 */
#include <gtest/gtest.h>

#include "platform/services/simulated_review.hpp"
#include "platform/store/player_prefs.hpp"
#include "services/rate_us_manager.hpp"
#include "support/scene_fixture.hpp"

class ReviewTest : public SceneTest {
 protected:
  void SetUp() override {
    PlayerPrefs::store().OpenInMemory();
    review = scene().CreateGameObject("Review")->AddComponent<SimulatedReview>();
    rate = scene().CreateGameObject("RateUs")->AddComponent<RateUsManager>();
  }
  void TearDown() override { PlayerPrefs::store().OpenInMemory(); }
  SimulatedReview* review = nullptr;
  RateUsManager* rate = nullptr;
};

TEST_F(ReviewTest, TheReviewFlowIsAskedAtLevelsTwoAndNineteenOnly) {
  struct Case {
    int level;
    int requests;
  } cases[] = {{1, 0}, {2, 1}, {3, 0}, {18, 0}, {19, 1}, {20, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // The same two objects serve all rows, so the counts start again from zero for each level.
    review->requests = review->launches = 0;
    PlayerPrefs::SetInt("levelGame", c.level);
    rate->ShowRateUs();
    Frames(5);
    EXPECT_EQ(review->requests, c.requests);
    EXPECT_EQ(review->launches, c.requests);
  }
}

TEST_F(ReviewTest, ARequestErrorEndsQuietlyWithoutALaunchOrARetry) {
  review->failRequest = true;
  PlayerPrefs::SetInt("levelGame", 2);
  rate->ShowRateUs();
  Frames(10);
  EXPECT_EQ(review->requests, 1);
  EXPECT_EQ(review->launches, 0);
  // A retry still waiting its turn would be a running routine, so zero shows that the flow has
  // ended and is not just idle.
  EXPECT_EQ(scene().runningRoutineCount(), 0);
}
