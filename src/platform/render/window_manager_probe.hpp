#pragma once

/// Whether a window's desktop can make it full screen. SDL asks the window manager for desktop
/// full screen and then believes it happened; on an X display with no window manager (or one
/// without the freedesktop full-screen state) nothing happens and the window keeps its size, so
/// the caller must resize the window itself.
class WindowManagerProbe {
 public:
  /// window is an SDL_Window*. True when SDL's desktop full screen will really fill the screen:
  /// always on Wayland and other systems, on X only with a window manager that announces
  /// _NET_WM_STATE_FULLSCREEN.
  static bool HandlesFullscreen(void* window);
};
