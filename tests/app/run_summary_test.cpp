/*
 * Sends hand-written trace events and checks what a RunSummary makes of them, first as a running
 * count and then as the final text. The two meet only through Trace, so the summary has to exist
 * before the first event is sent. Four levels are set up and decided, three won and one lost.
 */
#include <gtest/gtest.h>

#include "app/run_summary.hpp"
#include "platform/app/trace.hpp"

// --levels stops a run on this count, so it must follow the decided levels and nothing else.
TEST(RunSummaryTest, CountsEachDecidedLevelOnceAndListsItsResult) {
  RunSummary summary;
  EXPECT_EQ(summary.LevelsDecided(), 0);
  Trace::Event("level_setup", {{"level", 0}, {"kind", "basic"}, {"map", "Spain"}});
  Trace::Event("coins", {{"delta", 25}});
  EXPECT_EQ(summary.LevelsDecided(), 0);
  Trace::Event("level_end", {{"result", "win"}, {"reason", "bots_dead"}, {"turns", 4}, {"peak_shots", 312}});
  Trace::Event("level_setup", {{"level", 1}, {"kind", "basic"}, {"map", "Chile"}});
  Trace::Event("level_end", {{"result", "lose"}, {"reason", "user_dead"}, {"turns", 1}, {"peak_shots", 40}});
  Trace::Event("level_setup", {{"level", 2}, {"kind", "bonus"}, {"map", "Smiley"}});
  Trace::Event("level_end", {{"result", "win"}, {"reason", "picture"}, {"turns", 1}, {"peak_shots", 90}});
  // Events number levels from 0 and the text from 1, so this one must print as 2147483648, which
  // no longer fits a 32-bit int.
  Trace::Event("level_setup", {{"level", 2147483647}, {"kind", "basic"}, {"map", "Peru"}});  // the counter's top
  Trace::Event("level_end", {{"result", "win"}, {"reason", "timeout"}, {"turns", 5}, {"peak_shots", 7}});
  EXPECT_EQ(summary.LevelsDecided(), 4);
  // The ratio of 200 expected below is 100.0 / 0.5.
  const std::string text = summary.Text(10, 100.0, 0.5);
  EXPECT_NE(text.find("level 1 (basic, Spain): win (bots_dead), 4 turns, at most 312 shots in flight"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("level 2 (basic, Chile): lose (user_dead), 1 turn, at most 40 shots in flight"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("bonus level before level 3 (Smiley): win (picture), 1 turn"), std::string::npos) << text;
  EXPECT_NE(text.find("level 2147483648 (basic, Peru): win (timeout)"), std::string::npos) << text;
  EXPECT_NE(text.find("decided 4, won 3, lost 1, coins earned 25"), std::string::npos) << text;
  EXPECT_NE(text.find("real-time ratio: 200 x (100.0 s of game time in 0.50 s)"), std::string::npos) << text;
}
