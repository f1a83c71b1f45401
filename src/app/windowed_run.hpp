#pragma once
#include <functional>
#include <string>

#include "platform/app/engine.hpp"
#include "platform/render/render_tier.hpp"

class FrameStats;

struct WindowedRunOptions {
  std::string screenshotPath;  // with a frame limit: save a PNG of the last frame and exit
  bool dev = false;
  RenderTierRequest renderTier = RenderTierRequest::Auto;
  /// When set, every frame's update and draw times go here; drawing then waits for the GPU.
  FrameStats* stats = nullptr;
  /// Filled with the renderer's tier and driver, for the statistics.
  std::string* drawing = nullptr;
};

/// Opens the window, builds the scene and runs the frame loop while keepRunning holds.
/// Returns the process exit code.
int RunWindowed(Engine& engine, Engine::SceneBuilder builder, const std::function<bool()>& keepRunning,
                const WindowedRunOptions& options);
