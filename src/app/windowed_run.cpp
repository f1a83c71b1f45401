#include "app/windowed_run.hpp"

#include <cstdio>

int RunWindowed(Engine& engine, Engine::SceneBuilder builder, const std::function<bool()>& keepRunning,
                const WindowedRunOptions& options) {
  std::fprintf(stderr, "cubefront: the window is not available in this build yet; use --headless\n");
  return 1;
}
