#pragma once
#include <functional>
#include <string>

#include "platform/app/engine.hpp"

struct WindowedRunOptions {
  std::string screenshotPath;  // with a frame limit: save a PNG of the last frame and exit
  bool dev = false;
};

/// Opens the window, builds the scene and runs the frame loop while keepRunning holds.
/// Returns the process exit code.
int RunWindowed(Engine& engine, Engine::SceneBuilder builder, const std::function<bool()>& keepRunning,
                const WindowedRunOptions& options);
