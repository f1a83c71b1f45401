#pragma once
#include <memory>
#include <string>

#include "platform/render/window.hpp"

/// A hidden window without vsync for tests that draw (the offscreen video driver in tests);
/// nullptr with the reason in error when none opens.
inline std::unique_ptr<Window> OpenHiddenWindow(std::string& error) {
  Window::Options o;
  o.hidden = true;
  o.vsync = false;
  return Window::Open(o, error);
}
