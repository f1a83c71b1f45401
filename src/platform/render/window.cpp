#include "platform/render/window.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/app/application.hpp"
#include "platform/assets/texture2d.hpp"
#include "platform/render/dev_panel.hpp"
#include "platform/core/log.hpp"
#include "platform/input/game_controllers.hpp"
#include "platform/input/input.hpp"
#include "platform/render/window_fit.hpp"
#include "platform/render/window_manager_probe.hpp"
#include "platform/scene/camera.hpp"

namespace {
SDL_Window* Win(void* w) { return static_cast<SDL_Window*>(w); }

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

// Room left for a title bar while the window manager has not framed the window yet.
constexpr int kTitleBarAllowance = 40;

// How long a newly shown window waits for the window manager to frame it and report the
// borders; with no window manager none come.
constexpr Uint32 kFrameWaitMs = 300;

// A shown window opens at the largest 9:16 size the usable area of its display holds (a laptop
// screen can be shorter than the default), centred there, so its title bar and the game's top
// and bottom lines stay on screen.
void FitToDisplay(SDL_Window* w, int maxWidth, int maxHeight, const WindowBorders& b) {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(w));
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const WindowPlacement p = FitPortraitWindow(usable.x, usable.y, usable.w, usable.h, b, maxWidth, maxHeight);
  int width = 0, height = 0;
  SDL_GetWindowSize(w, &width, &height);
  if (width != p.width || height != p.height) SDL_SetWindowSize(w, p.width, p.height);
  SDL_SetWindowPosition(w, p.x, p.y);
}

bool BordersOf(SDL_Window* w, WindowBorders& b) {
  return SDL_GetWindowBordersSize(w, &b.top, &b.left, &b.bottom, &b.right) == 0 && b.top > 0;
}

// The borders are only known once the window manager has framed the shown window (until then
// SDL places the frame, not the client area, where it is asked to). Waits briefly for them.
bool WaitForBorders(SDL_Window* w, WindowBorders& b) {
  const Uint32 start = SDL_GetTicks();
  for (;;) {
    SDL_PumpEvents();
    // A video driver that cannot tell the borders (Wayland) never will.
    if (SDL_GetWindowBordersSize(w, &b.top, &b.left, &b.bottom, &b.right) != 0) return false;
    if (b.top > 0) return true;
    if (SDL_GetTicks() - start >= kFrameWaitMs) return false;
    SDL_Delay(5);
  }
}

// Fitted before it is shown with room for a guessed title bar, then again with the borders the
// window manager really adds: smaller if they need more room, and re-centred either way.
void OpenFitted(SDL_Window* w, int maxWidth, int maxHeight) {
  WindowBorders b;
  if (!BordersOf(w, b)) b = WindowBorders{kTitleBarAllowance, 0, 0, 0};
  FitToDisplay(w, maxWidth, maxHeight, b);
  SDL_ShowWindow(w);
  WindowBorders framed;
  if (WaitForBorders(w, framed)) FitToDisplay(w, maxWidth, maxHeight, framed);
}

KeyCode MapKey(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
  switch (sc) {
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_F11: return KeyCode::F11;
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    default: return KeyCode::None;
  }
}
}  // namespace

bool Window::CheckDisplay(std::string& error) {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (!SDL_WasInit(SDL_INIT_VIDEO) && !asked && !HasDisplay()) {
    error = "there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)";
    return false;
  }
  // A display is named; it must also be reachable, or SDL would end on its offscreen driver.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("there is no display to open the window on (") + SDL_GetError() + ")";
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string picked = driver ? driver : "";
  const bool unseen = picked == "offscreen" || picked == "dummy";
  if (!unseen || (asked && SDL_strcasecmp(asked, picked.c_str()) == 0)) return true;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  error = "there is no display to open the window on (DISPLAY or WAYLAND_DISPLAY leads to none)";
  return false;
}

std::unique_ptr<Window> Window::Open(const Options& o, std::string& error) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && !SDL_GetHint(SDL_HINT_VIDEODRIVER) && !HasDisplay()) {
    // Left to itself SDL would try every driver in turn (one prints a complaint about
    // XDG_RUNTIME_DIR) and could end on the offscreen one, an invisible window for a player.
    if (!o.hidden) {
      error = "there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)";
      return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  if (!o.appId.empty()) {
    // Read when the video system starts; a value the user set wins.
    setenv("SDL_VIDEO_X11_WMCLASS", o.appId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", o.appId.c_str(), 0);
  }
  SDL_SetHint(SDL_HINT_APP_NAME, o.title.c_str());
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  static bool driverPinned = false;
  if (!driverPinned) {
    // One extra hold on the GL driver that is never given back (see ~Window).
    if (SDL_GL_LoadLibrary(nullptr) == 0) driverPinned = true;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  // Created hidden, and shown once it has been fitted to the display.
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!w) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    error = std::string("cannot get an OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(w);
    return nullptr;
  }
  SDL_GL_MakeCurrent(w, ctx);
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  if (!o.hidden) {
    // Half the default size: a window dragged smaller showed the game as a few unreadable pixels.
    SDL_SetWindowMinimumSize(w, o.width / 2, o.height / 2);
    OpenFitted(w, o.width, o.height);
  }
  auto win = std::unique_ptr<Window>(new Window());
  win->window_ = w;
  win->context_ = ctx;
  if (!o.iconPath.empty()) win->SetIcon(o.iconPath);
  win->UpdateScreenSize();
  Application::isFocused = true;
  return win;
}

void Window::SetIcon(const std::string& path) {
  std::string error;
  auto picture = Texture2D::Load(path, error);
  if (!picture) {
    Log::Warning(error + "; the window has no icon (rebuild or reinstall to paint it again)");
    return;
  }
  // SDL wants rows from the top; Texture2D keeps them from the bottom.
  const int w = picture->width(), h = picture->height();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  const uint8_t* rows = picture->pixels().data();
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                rows + static_cast<size_t>(h - 1 - y) * w * 4, static_cast<size_t>(w) * 4);
  SDL_SetWindowIcon(Win(window_), surface);
  SDL_FreeSurface(surface);
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(Win(window_));
  // The video system (and the GL driver it loaded) stays up until the process ends: a driver
  // unloaded early leaves its caches unreachable, which leak checkers report as ours.
  Screen::width = 1080;
  Screen::height = 1920;
  Application::isFocused = true;
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(Win(window_), &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(Win(window_), &w, &h);
  return h;
}

void Window::UpdateScreenSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(Win(window_), &w, &h);
  if (w > 0 && h > 0) {
    Screen::width = w;
    Screen::height = h;
  }
}

void Window::SetFullscreen(bool on) {
  SDL_Window* w = Win(window_);
  if (on == fullscreen_) return;
  if (on && !WindowManagerProbe::HandlesFullscreen(w)) {
    SDL_GetWindowPosition(w, &windowedX_, &windowedY_);
    SDL_GetWindowSize(w, &windowedW_, &windowedH_);
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &bounds) != 0) return;
    SDL_SetWindowBordered(w, SDL_FALSE);
    SDL_SetWindowPosition(w, bounds.x, bounds.y);
    SDL_SetWindowSize(w, bounds.w, bounds.h);
    fullscreenByHand_ = true;
    fullscreen_ = true;
  } else if (!on && fullscreenByHand_) {
    SDL_SetWindowBordered(w, SDL_TRUE);
    SDL_SetWindowSize(w, windowedW_, windowedH_);
    SDL_SetWindowPosition(w, windowedX_, windowedY_);
    fullscreenByHand_ = false;
    fullscreen_ = false;
  } else if (SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    fullscreen_ = on;
  }
  UpdateScreenSize();
}

bool Window::PumpEvents() {
  // Window points to drawable pixels, origin at the bottom-left as the game counts.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(Win(window_), &ww, &wh);
  UpdateScreenSize();
  const float sx = static_cast<float>(Screen::width) / std::max(1, ww);
  const float sy = static_cast<float>(Screen::height) / std::max(1, wh);
  auto toScreen = [&](int x, int y) { return Vector2(x * sx, Screen::height - y * sy); };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // A press on a developer panel is the panel's, not the game's.
    if (DevPanel::ProcessEvent(&e)) continue;
    switch (e.type) {
      case SDL_QUIT: closeRequested_ = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::isFocused = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::isFocused = false;
        break;
      // Touches arrive as mouse events too (SDL's default), so one pointer serves both.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) Input::PointerDown(toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) Input::PointerUp(toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION: Input::PointerMove(toScreen(e.motion.x, e.motion.y)); break;
      case SDL_KEYDOWN: {
        if (e.key.repeat) break;
        KeyCode k = MapKey(e.key.keysym.scancode);
        if (k == KeyCode::F11) SetFullscreen(!fullscreen_);
        if (k != KeyCode::None) Input::KeyDown(k);
        break;
      }
      case SDL_KEYUP: {
        KeyCode k = MapKey(e.key.keysym.scancode);
        if (k != KeyCode::None) Input::KeyUp(k);
        break;
      }
      default: GameControllers::HandleEvent(e); break;
    }
  }
  return !closeRequested_;
}

void Window::Swap() { SDL_GL_SwapWindow(Win(window_)); }
