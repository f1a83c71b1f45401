#include "app/windowed_run.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/frame_stats.hpp"
#include "platform/assets/content.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/render/dev_panel.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/services/haptics.hpp"
#include "platform/render/window.hpp"

namespace {
using Clock = std::chrono::steady_clock;

// Draws at the end of every frame, as the renderer would as a system of its own, and times it.
class TimedDraw : public EngineSystem {
 public:
  TimedDraw(GlRenderer& renderer, bool waitForGpu) : renderer_(renderer), waitForGpu_(waitForGpu) {}
  void EndOfFrame() override {
    const auto t0 = Clock::now();
    renderer_.Render();
    if (waitForGpu_) renderer_.Finish();
    lastMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }
  void OnSceneTeardown() override { renderer_.OnSceneTeardown(); }
  double lastMs = 0.0;

 private:
  GlRenderer& renderer_;
  bool waitForGpu_;
};
}  // namespace

int RunWindowed(Engine& engine, Engine::SceneBuilder builder, const std::function<bool()>& keepRunning,
                const WindowedRunOptions& options) {
  const bool screenshot = !options.screenshotPath.empty();
  Window::Options wo;
  // A screenshot run draws a fixed number of frames as fast as it can, unseen.
  wo.hidden = screenshot;
  wo.vsync = !screenshot;
  wo.appId = CUBEFRONT_APP_ID;
  wo.iconPath = Content::GeneratedRoot() + "/icons/hicolor/128x128/apps/" CUBEFRONT_APP_ID ".png";
  std::string error;
  auto window = Window::Open(wo, error);
  if (!window) {
    std::fprintf(stderr, "cubefront: %s; use --headless to play without a window\n", error.c_str());
    return 1;
  }
  GlRenderer renderer(options.renderTier);
  if (!renderer.ok()) {
    std::fprintf(stderr, "cubefront: cannot draw: %s; use --headless to play without a window\n", renderer.error().c_str());
    return 1;
  }
  if (options.drawing)
    *options.drawing = std::string(RenderTiers::Name(renderer.tier())) + " tier on " + renderer.driverName();
  // Sound and controller rumble belong to a player at the window; headless and screenshot runs
  // have neither.
  if (!screenshot) {
    AudioService::Open(Content::GeneratedRoot() + "/sounds");
    Haptics::UseGameControllers();
  }
  // The developer panels (the colour tuning picker) draw over the game's frame.
  if (options.dev && !DevPanel::Open(window->sdlWindow(), window->glContext()))
    std::fprintf(stderr, "cubefront: the developer panels could not start; the game runs without them\n");
  TimedDraw draw(renderer, options.stats != nullptr);
  engine.AddSystem(&draw);
  engine.LoadScene(std::move(builder));

  constexpr double kMinFrame = 1.0 / 60.0;
  auto last = Clock::now();
  int framesDrawn = 0;
  while (keepRunning()) {
    if (!window->PumpEvents()) {
      // Closing the window ends the run at a frame boundary; every stored write is already whole.
      engine.RequestQuit();
      break;
    }
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    if (screenshot) {
      dt = Engine::kHeadlessFrame;
    } else if (dt < kMinFrame) {
      // Without vsync (some drivers ignore it) keep to about 60 frames a second.
      std::this_thread::sleep_for(std::chrono::duration<double>(kMinFrame - dt));
      now = Clock::now();
      dt = std::chrono::duration<double>(now - last).count();
    }
    last = now;
    const auto stepStart = Clock::now();
    engine.Step(static_cast<float>(std::min(dt, 0.25)));
    if (options.stats) {
      const double stepMs = std::chrono::duration<double, std::milli>(Clock::now() - stepStart).count();
      options.stats->Add(stepMs - draw.lastMs, draw.lastMs, renderer.stats().drawCalls);
    }
    ++framesDrawn;
    int frameW = 0, frameH = 0;
    if (DevPanel::isOpen() && renderer.BindFrameForOverlay(frameW, frameH)) DevPanel::Draw(frameW, frameH);
    renderer.Present(window->drawableWidth(), window->drawableHeight());
    window->Swap();
  }

  int rc = 0;
  if (screenshot) {
    if (framesDrawn == 0) renderer.Render();
    Texture2D shot = renderer.ReadPixels();
    if (shot.SavePNG(options.screenshotPath)) {
      std::printf("cubefront: screenshot of frame %d saved to %s\n", framesDrawn, options.screenshotPath.c_str());
    } else {
      std::fprintf(stderr, "cubefront: cannot write the screenshot %s (its folder is missing, not writable or full)\n",
                   options.screenshotPath.c_str());
      rc = 1;
    }
  }
  engine.RemoveSystem(&draw);
  DevPanel::Close();
  Haptics::StopGameControllers();
  AudioService::Close();
  return rc;
}
