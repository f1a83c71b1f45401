#include <gtest/gtest.h>

#include "app/frame_stats.hpp"

// The slowest frames are named by the frame number a seeded run can replay; the draw list skips
// the frames that drew nothing, so its entries keep the numbers of the frames they came from.
TEST(FrameStatsTest, NamesTheSlowestFramesByTheirNumberSlowestFirst) {
  FrameStats stats;
  stats.Add(1.0, 2.0, 5);   // frame 1
  stats.Add(4.0, -1.0, 0);  // frame 2: nothing drawn
  stats.Add(3.0, 9.0, 7);   // frame 3
  stats.Add(4.0, 1.0, 6);   // frame 4: as slow as frame 2, listed after it
  stats.Add(0.5, 6.0, 6);   // frame 5
  const std::string text = stats.Text("test renderer");
  EXPECT_NE(text.find("Frame statistics: 5 frames"), std::string::npos) << text;
  EXPECT_NE(text.find("slowest updates: frame 2 (4.000 ms), frame 4 (4.000 ms), frame 3 (3.000 ms)\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("slowest draws: frame 3 (9.000 ms), frame 5 (6.000 ms), frame 1 (2.000 ms)\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("draw calls: median 6, worst 7"), std::string::npos) << text;

  FrameStats one;
  one.Add(2.0, -1.0, 0);
  const std::string headless = one.Text("");
  EXPECT_NE(headless.find("slowest updates: frame 1 (2.000 ms)\n"), std::string::npos) << headless;
  EXPECT_EQ(headless.find("draw"), std::string::npos) << headless;
}
