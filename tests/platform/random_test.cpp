/*
 * Checks that the seeded generator respects its bounds and repeats its draws after being given the
 * same seed.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.hpp"

TEST(RandomTest, InclusiveRangesHitBothEndsAndNothingOutside) {
  Random::InitState(7);
  struct Case {
    // {5, 5} must give its single value, and {3, 1} has its bounds reversed yet must still give 1,
    // 2 and 3, hence the min, max and abs below.
    int a, b;
  } cases[] = {{0, 1}, {1, 3}, {-2, 2}, {5, 5}, {3, 1}};
  for (const auto& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = Random::RangeInclusive(c.a, c.b);
      EXPECT_GE(v, std::min(c.a, c.b));
      EXPECT_LE(v, std::max(c.a, c.b));
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), std::abs(c.b - c.a) + 1);
  }
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
  Random::InitState(99);
  float a = Random::Range(0, 10);
  int b = Random::RangeInclusive(0, 1000);
  Random::InitState(99);
  EXPECT_EQ(a, Random::Range(0, 10));
  EXPECT_EQ(b, Random::RangeInclusive(0, 1000));
  for (int i = 0; i < 1000; ++i) {
    float v = Random::Range(-1.0f, 2.0f);
    EXPECT_GE(v, -1.0f);
    EXPECT_LE(v, 2.0f);
  }
}
