/*
 * Tests the clock's text form in both directions and its switch between a set start and the
 * system's time. Parse yields an optional count of seconds and Format turns a count back into
 * text, so the tests check one against the other. The start and Time are global, so the last test
 * puts both back.
 */
#include <gtest/gtest.h>

#include "platform/core/local_clock.hpp"
#include "platform/core/time.hpp"

TEST(LocalClockTest, TextReadsBackToTheSameSecond) {
  // Covers a leap day, both sides of 1970 and the first and last years of four digits.
  for (const char* text : {"1970-01-01 00:00:00", "2024-02-29 23:59:59", "2026-12-31 23:59:59", "1969-12-31 23:59:59",
                           "0001-01-01 00:00:00", "9999-12-31 23:59:59"}) {
    const auto seconds = LocalClock::Parse(text);
    ASSERT_TRUE(seconds) << text;
    EXPECT_EQ(LocalClock::Format(*seconds), text);
  }
  // Readings subtract across a month's and a year's end.
  EXPECT_EQ(*LocalClock::Parse("2026-03-01 00:00:00") - *LocalClock::Parse("2026-02-28 23:59:59"), 1);
  EXPECT_EQ(*LocalClock::Parse("2027-01-01 00:00:00") - *LocalClock::Parse("2026-12-31 00:00:00"), 86400);
}

TEST(LocalClockTest, AnyOtherTextIsRefused) {
  // 2026 is no leap year, April ends on the 30th, and one space or missing digit is enough to
  // refuse.
  for (const char* text : {"", "yesterday", "2026-02-29 10:00:00", "2026-04-31 10:00:00", "2026-13-01 00:00:00",
                           "2026-00-10 00:00:00", "2026-01-00 00:00:00", "2026-01-01 24:00:00", "2026-01-01 23:60:00",
                           "2026-01-01 23:59:60", "2026-01-01T10:00:00", " 2026-01-01 10:00:00",
                           "2026-01-01 10:00:00 ", "2026-1-01 10:00:00", "2026-01-01 10:00", "+026-01-01 10:00:00",
                           "12/24/2026 3:18:43 PM"})
    EXPECT_FALSE(LocalClock::Parse(text)) << '"' << text << '"';
}

TEST(LocalClockTest, AStartedClockRunsWithTheEngineAndTheSystemClockTakesOverAgain) {
  Time::Reset();
  const int64_t start = *LocalClock::Parse("2026-06-01 08:00:00");
  LocalClock::SetStart(start);
  EXPECT_EQ(LocalClock::Now(), start);
  // 3661.5 s is 1 h 1 min 1.5 s; the half second is dropped, so 08:00:00 becomes 09:01:01.
  Time::realtimeSinceStartup = 3661.5;
  EXPECT_EQ(LocalClock::Format(LocalClock::Now()), "2026-06-01 09:01:01");
  LocalClock::UseSystemClock();
  Time::Reset();
  // The system clock is somewhere after this code was written, and its reading is a real date.
  EXPECT_GT(LocalClock::Now(), *LocalClock::Parse("2024-01-01 00:00:00"));
  EXPECT_TRUE(LocalClock::Parse(LocalClock::Format(LocalClock::Now())));
}
