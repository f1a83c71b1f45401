#include "app/windowed_run.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/assets/content.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/services/haptics.hpp"
#include "platform/render/window.hpp"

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
  GlRenderer renderer;
  if (!renderer.ok()) {
    std::fprintf(stderr, "cubefront: cannot draw: %s; use --headless to play without a window\n", renderer.error().c_str());
    return 1;
  }
  // Sound and controller rumble belong to a player at the window; headless and screenshot runs
  // have neither.
  if (!screenshot) {
    AudioService::Open(Content::GeneratedRoot() + "/sounds");
    Haptics::UseGameControllers();
  }
  engine.AddSystem(&renderer);
  engine.LoadScene(std::move(builder));

  using Clock = std::chrono::steady_clock;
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
    engine.Step(static_cast<float>(std::min(dt, 0.25)));
    ++framesDrawn;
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
  engine.RemoveSystem(&renderer);
  Haptics::StopGameControllers();
  AudioService::Close();
  return rc;
}
