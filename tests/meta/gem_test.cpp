#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "meta/gem.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/transform.hpp"
#include "platform/tween/tween.hpp"
#include "support/scene_fixture.hpp"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}  // namespace

class GemTest : public SceneTest {
 protected:
  GemTest() {
    // The coins' layer is drawn at half size, as a canvas on a 540 x 960 window is.
    layer = scene().CreateGameObject("layer");
    layer->transform()->SetPosition(Vector3(270, 480, 0));
    layer->transform()->SetLocalScale(Vector3(0.5f));
    target = scene().CreateGameObject("balance")->transform();
    target->SetPosition(Vector3(500, 920, 0));
  }
  /// A hidden coin at `local` in the layer, flying to the balance once shown.
  Gem* NewCoin(const Vector3& local = Vector3(0.0f)) {
    GameObject* go = scene().CreateGameObject("coin", layer->transform());
    go->transform()->SetLocalPosition(local);
    Gem* gem = go->AddComponent<Gem>();
    gem->targets = target;
    go->SetActive(false);
    return gem;
  }
  static float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
  GameObject* layer = nullptr;
  Transform* target = nullptr;
};

// Drawn over many coins, every value stays in its range and the ends are reached: the bend (in
// the layer's canvas units), the flight time and the largest size.
TEST_F(GemTest, EachDrawStaysInItsRangeAndReachesItsEnds) {
  struct Range {
    const char* what;
    float lo, hi;          // the first and last value in
    float below, above;    // the nearest values out
    bool endsReached;      // whole steps few enough for a sample to hit both ends
    float seenLo = std::numeric_limits<float>::max(), seenHi = std::numeric_limits<float>::lowest();
  } ranges[] = {
      // -10000..9999 / 800, times 32 canvas units
      {"bend x", -400.0f, 9999.0f / 800.0f * 32.0f, -400.0f - 0.04f, 400.0f, false},
      {"bend y", -280.0f, 120.0f, -280.0f - 0.04f, 120.0f + 0.04f, false},
      {"seconds", 1.20f, 1.59f, 1.19f, 1.60f, true},
      {"size", 1.0f, 109.0f / 80.0f, 79.0f / 80.0f, 110.0f / 80.0f, true},
  };
  const Vector3 start(0, 0, 0);
  for (int i = 0; i < 600; ++i) {
    Gem* coin = NewCoin(start);
    coin->gameObject()->SetActive(true);
    Frames(1);
    const Vector3 bend = coin->paths[0] - coin->currentPosition;
    EXPECT_EQ(bend.z, 0.0f);
    const float values[] = {bend.x, bend.y, coin->timeAnim, coin->maxScale.x};
    for (size_t r = 0; r < std::size(ranges); ++r) {
      ranges[r].seenLo = std::min(ranges[r].seenLo, values[r]);
      ranges[r].seenHi = std::max(ranges[r].seenHi, values[r]);
    }
    EXPECT_EQ(coin->maxScale.x, coin->maxScale.y);
    EXPECT_EQ(coin->maxScale.x, coin->maxScale.z);
    coin->gameObject()->SetActive(false);
  }
  for (const Range& r : ranges) {
    SCOPED_TRACE(r.what);
    EXPECT_GE(r.seenLo, r.lo - 1e-4f);
    EXPECT_LE(r.seenHi, r.hi + 1e-4f);
    EXPECT_GT(r.seenLo, r.below);
    EXPECT_LT(r.seenHi, r.above);
    if (r.endsReached) {
      EXPECT_NEAR(r.seenLo, r.lo, 1e-5f);
      EXPECT_NEAR(r.seenHi, r.hi, 1e-5f);
    } else {
      // Spread over most of the range, not stuck in one corner of it.
      EXPECT_LT(r.seenLo, r.lo + (r.hi - r.lo) * 0.05f);
      EXPECT_GT(r.seenHi, r.hi - (r.hi - r.lo) * 0.05f);
    }
  }
}

// One flight: it waits a hundredth of a second, starts small where the coin stood, passes the
// bend, is largest halfway, and lands on the balance small, then vanishes.
TEST_F(GemTest, AFlightTakesOffGrowsShrinksAndVanishesOnTheBalance) {
  Gem* coin = NewCoin(Vector3(20, -60, 0));
  const Vector3 stood = coin->transform()->position();
  coin->gameObject()->SetActive(true);
  EXPECT_FALSE(coin->isRandom);
  Frames(1);  // Start draws the path; the take-off is a hundredth of a second later
  ASSERT_TRUE(coin->isRandom);
  EXPECT_EQ(coin->currentPosition, Vector3(20, -60, 0));
  const Transform* space = layer->transform();
  EXPECT_LT(Distance(space->TransformPoint(coin->paths[1]), target->position()), 1e-3f);
  const Vector3 bend = space->TransformPoint(coin->paths[0]);
  const float seconds = coin->timeAnim;
  ASSERT_GE(seconds, 1.2f);

  float nearestBend = std::numeric_limits<float>::max(), largest = 0.0f, largestAt = 0.0f;
  float lastDistance = Distance(stood, target->position());
  int frames = 1;
  while (frames * kFrame < seconds + 0.1f) {
    Frames(1);
    ++frames;
    const Transform* t = coin->transform();
    nearestBend = std::min(nearestBend, Distance(t->position(), bend));
    if (t->localScale().x > largest) {
      largest = t->localScale().x;
      largestAt = frames * kFrame;
    }
    EXPECT_EQ(t->position().z, 0.0f);
    if (frames * kFrame < seconds - 0.05f) {
      EXPECT_GT(t->localScale().x, Gem::kSmallScale - 1e-3f) << frames;
      lastDistance = Distance(t->position(), target->position());
    }
  }
  // The path runs through its bend and ends on the balance.
  EXPECT_LT(nearestBend, 8.0f);
  EXPECT_LT(lastDistance, 20.0f);
  EXPECT_LT(Distance(coin->transform()->position(), target->position()), 1e-3f);
  EXPECT_NEAR(largest, coin->maxScale.x, 1e-3f);
  EXPECT_NEAR(largestAt, Gem::kTakeOffDelay + seconds / 2.0f, 2.0f * kFrame);
  EXPECT_EQ(coin->transform()->localScale(), Vector3(0.0f));
  EXPECT_FALSE(Tween::IsTweeningTarget(coin->transform()));
}

// Shown again, a coin flies the same path from the same place with a new time and size; hidden
// mid-flight it stops, and the next showing starts over instead of running two flights.
TEST_F(GemTest, ShowingAgainFliesTheSamePathAndHidingStopsTheFlight) {
  Gem* coin = NewCoin(Vector3(-100, 0, 0));
  coin->gameObject()->SetActive(true);
  Frames(2);
  const Vector3 start = layer->transform()->TransformPoint(coin->currentPosition), bend = coin->paths[0];
  Frames(30);
  ASSERT_GT(Distance(coin->transform()->position(), start), 100.0f);
  coin->gameObject()->SetActive(false);
  EXPECT_FALSE(Tween::IsTweeningTarget(coin->transform()));
  const Vector3 stoppedAt = coin->transform()->position();
  Frames(10);
  EXPECT_EQ(coin->transform()->position(), stoppedAt);

  float times[8];
  for (float& seconds : times) {
    coin->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(coin->paths[0], bend);
    EXPECT_EQ(layer->transform()->TransformPoint(coin->currentPosition), start);
    // One frame into the flight, which took off from its start, not from where it stopped.
    EXPECT_LT(Distance(coin->transform()->position(), start), 16.0f);
    EXPECT_NEAR(coin->transform()->localScale().x, Gem::kSmallScale, 0.05f);
    seconds = coin->timeAnim;
    Frames(100);
    EXPECT_EQ(coin->transform()->localScale(), Vector3(0.0f));
    coin->gameObject()->SetActive(false);
  }
  EXPECT_NE(*std::min_element(std::begin(times), std::end(times)), *std::max_element(std::begin(times), std::end(times)));
}

// The window changes size and shape between two flights: the layer is drawn larger and the
// balance has moved. The coin still takes off from its place on the layer and lands on the balance.
TEST_F(GemTest, AfterTheWindowChangesTheFlightStartsOnTheLayerAndLandsOnTheBalance) {
  Gem* coin = NewCoin(Vector3(40, 20, 0));
  coin->gameObject()->SetActive(true);
  Frames(100);
  ASSERT_LT(Distance(coin->transform()->position(), target->position()), 1e-3f);
  coin->gameObject()->SetActive(false);

  layer->transform()->SetPosition(Vector3(480, 540, 0));
  layer->transform()->SetLocalScale(Vector3(1.0f));
  target->SetPosition(Vector3(1700, 1000, 0));
  coin->gameObject()->SetActive(true);
  Frames(1);
  // One frame out from (40, 20) on the moved layer; where it stood before is 240 units away.
  EXPECT_LT(Distance(coin->transform()->position(), Vector3(520, 560, 0)), 40.0f);
  Frames(100);
  EXPECT_LT(Distance(coin->transform()->position(), target->position()), 1e-3f);
}
