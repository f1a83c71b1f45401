/*
 * Counts the 9 x 16 steps that fit between the borders, then centres the framed window by its
 * outer size.
 */
#include "platform/render/window_fit.hpp"

#include <algorithm>

WindowPlacement FitPortraitWindow(int usableX, int usableY, int usableWidth, int usableHeight,
                                  const WindowBorders& borders, int maxWidth, int maxHeight) {
  const int roomWidth = usableWidth - borders.left - borders.right;
  const int roomHeight = usableHeight - borders.top - borders.bottom;
  // Whole 9 x 16 steps keep the shape exact, so the game's framing sees a true 9:16 screen.
  const int steps = std::max(1, std::min({maxWidth / 9, maxHeight / 16, roomWidth / 9, roomHeight / 16}));
  WindowPlacement p;
  // A 1366 x 728 area with a 40-unit top border and a 540 x 960 limit gives min(60, 60, 151, 43) =
  // 43 steps: 387 x 688.
  p.width = steps * 9;
  p.height = steps * 16;
  const int outerWidth = p.width + borders.left + borders.right;
  const int outerHeight = p.height + borders.top + borders.bottom;
  // Adding the border moves from the frame's corner to the client area's.
  p.x = usableX + (usableWidth - outerWidth) / 2 + borders.left;
  p.y = usableY + (usableHeight - outerHeight) / 2 + borders.top;
  return p;
}
