#include "platform/render/window_manager_probe.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
// Reads a window-list or atom-list property of the root window; the caller frees the data.
bool RootProperty(Display* display, const char* name, Atom type, unsigned char** data, unsigned long* count) {
  Atom property = XInternAtom(display, name, True);
  if (property == None) return false;
  Atom actualType = None;
  int format = 0;
  unsigned long after = 0;
  if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1024, False, type, &actualType, &format,
                         count, &after, data) != Success)
    return false;
  if (actualType != type || format != 32 || *count == 0) {
    if (*data) XFree(*data);
    *data = nullptr;
    return false;
  }
  return true;
}
}  // namespace

bool WindowManagerProbe::HandlesFullscreen(void* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(window), &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;

  // A freedesktop window manager names its check window on the root; with none running the
  // property is absent (or left over from one that has quit).
  unsigned char* data = nullptr;
  unsigned long count = 0;
  if (!RootProperty(display, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, &data, &count)) return false;
  XFree(data);

  if (!RootProperty(display, "_NET_SUPPORTED", XA_ATOM, &data, &count)) return false;
  const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  bool supported = false;
  const auto* atoms = reinterpret_cast<const unsigned long*>(data);
  for (unsigned long i = 0; i < count && !supported; ++i) supported = fullscreen != None && atoms[i] == fullscreen;
  XFree(data);
  return supported;
}
