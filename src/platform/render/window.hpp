#pragma once
#include <memory>
#include <string>

/// The game's window: SDL2 with an OpenGL 3.3 core context. Pointer (mouse and touch) and keys
/// go to Input; its drawable size goes to Screen. It runs under SDL_VIDEODRIVER=offscreen too
/// (no display needed), which is how tests and screenshots draw.
class Window {
 public:
  struct Options {
    std::string title = "Cubefront";
    /// The desktop's name for the app (X window class, Wayland app id); matches its desktop entry.
    std::string appId;
    /// A PNG for the window's icon; none when empty. A file that cannot be read is reported.
    std::string iconPath;
    int width = 540;   ///< Portrait 9:16 by default; a shown window is fitted to its display
    int height = 960;  ///< (never larger than this), a hidden one keeps this size exactly.
    bool hidden = false;
    bool vsync = true;
  };

  /// Opens the window and makes its context current; nullptr with error set when it cannot.
  static std::unique_ptr<Window> Open(const Options& options, std::string& error);
  /// Starts the video system and checks it reaches a screen someone can see. SDL falls back to
  /// its offscreen driver when there is no display; that counts only when SDL_VIDEODRIVER asked
  /// for it. False with error set otherwise (the video system is then shut again).
  static bool CheckDisplay(std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Feeds this frame's events to Input, Screen and Application; false once the window was asked
  /// to close. F11 switches full screen.
  bool PumpEvents();
  /// Shows the frame drawn (swaps buffers).
  void Swap();
  /// Desktop full screen through the window manager; where none can do it (a bare X display) the
  /// window itself is made borderless and sized to its display, and put back afterwards.
  void SetFullscreen(bool fullscreen);
  bool fullscreen() const { return fullscreen_; }
  /// Drawable size in pixels (may exceed the window size on high-density screens).
  int drawableWidth() const;
  int drawableHeight() const;
  /// The SDL window and its GL context, for the developer panels.
  void* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

 private:
  Window() = default;
  void UpdateScreenSize();
  void SetIcon(const std::string& path);
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  bool fullscreen_ = false;
  bool fullscreenByHand_ = false;  // made full screen without the window manager
  int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
  bool closeRequested_ = false;
};
