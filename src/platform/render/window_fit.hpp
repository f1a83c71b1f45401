#pragma once

/// Where a portrait window goes on a display: its client area in screen coordinates.
struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

/// Space the window manager adds around the client area (title bar on top), in screen units.
struct WindowBorders {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

/// The largest 9:16 client area that, with its borders, fits the usable area (usableX, usableY,
/// usableWidth, usableHeight: the display less its panels), never larger than maxWidth x
/// maxHeight, centred in that area. At least 9 x 16, even on an area too small for it.
WindowPlacement FitPortraitWindow(int usableX, int usableY, int usableWidth, int usableHeight,
                                  const WindowBorders& borders, int maxWidth, int maxHeight);
