/*
 * Checks, one table row at a time, that FitPortraitWindow centres a 9:16 window in the usable area
 * less its borders.
 */
#include <gtest/gtest.h>

#include "platform/render/window_fit.hpp"

TEST(WindowFitTest, TheWindowIsTheLargest916AreaTheUsableAreaHoldsCentredAndNeverAboveTheDefault) {
  struct Case {
    const char* name;
    int ux, uy, uw, uh;
    WindowBorders borders;
    int x, y, width, height;
  } cases[] = {
      // A 1366 x 768 laptop with a 27-pixel top panel and a 37-pixel title bar.
      {"laptop", 0, 27, 1366, 741, {37, 0, 0, 0}, 485, 64, 396, 704},
      {"large screen keeps the default", 0, 0, 1920, 1040, {40, 0, 0, 0}, 690, 60, 540, 960},
      {"exactly the default's room", 0, 0, 540, 1000, {40, 0, 0, 0}, 0, 40, 540, 960},
      {"one pixel short of it", 0, 0, 540, 999, {40, 0, 0, 0}, 4, 47, 531, 944},
      {"narrow area limits the width", 0, 0, 400, 2000, {30, 2, 2, 2}, 2, 30 + (2000 - 736) / 2, 396, 704},
      {"second display to the right", 1920, 0, 1280, 1024, {0, 0, 0, 0}, 1920 + 370, 32, 540, 960},
      {"an area too small still gets a window", 0, 0, 50, 20, {40, 0, 0, 0}, 20, 22, 9, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the laptop row, 741 less the 37-pixel title bar leaves 704 = 44 * 16, so the width is 44
    // * 9 = 396 and x is (1366 - 396) / 2 = 485. In the row one pixel short, 959 rounds down to 59
    // * 16 = 944.
    WindowPlacement p = FitPortraitWindow(c.ux, c.uy, c.uw, c.uh, c.borders, 540, 960);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    EXPECT_EQ(p.width * 16, p.height * 9);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}
