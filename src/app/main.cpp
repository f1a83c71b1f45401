// Entry point: parses the command line, opens the store, builds the game scene and runs the
// frame loop in a window or headless.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "app/command_line.hpp"
#include "app/output_file.hpp"
#include "app/frame_stats.hpp"
#include "app/run_summary.hpp"
#include "app/windowed_run.hpp"
#include "game/game_switches.hpp"
#include "platform/app/engine.hpp"
#include "platform/app/standard_systems.hpp"
#include "platform/app/state_dump.hpp"
#include "platform/app/trace.hpp"
#include "platform/core/local_clock.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/render/window.hpp"
#include "platform/store/player_prefs.hpp"
#include "scene/game_scene.hpp"

namespace {
// A signal handler may safely do little more than set a flag of this type. The frame loop reads it
// between frames, so the run still ends through the normal shutdown.
volatile std::sig_atomic_t stopSignal = 0;
void OnSignal(int) { stopSignal = 1; }

// A variable that is set but empty counts as unset. With neither variable usable, the folder is
// relative to the current directory.
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/cubefront";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/cubefront";
  return "cubefront-data";
}

// Needs the store to be open already. Assignments are made in command-line order, before the scene
// is built, so the game starts with these values.
void ApplyPrefs(const CommandLine& cl) {
  for (const auto& p : cl.prefs) {
    switch (p.type) {
      case PrefAssignment::Type::Int: PlayerPrefs::SetInt(p.key, p.intValue); break;
      case PrefAssignment::Type::Float: PlayerPrefs::SetFloat(p.key, p.floatValue); break;
      case PrefAssignment::Type::String: PlayerPrefs::SetString(p.key, p.stringValue); break;
    }
  }
}

class TraceSystem : public EngineSystem {
 public:
  void EndOfFrame() override { Trace::FlushIfDue(); }
};

// Every reason to refuse the run, checked before the store is opened or any value of --set-pref
// is written; the exit status, or nothing when the run may go ahead.
std::optional<int> RefusedRun(const CommandLine& cl) {
  if (!cl.screenshotPath.empty() && !cl.frames) {
    std::fprintf(stderr, "cubefront: --screenshot needs --frames N\n\n%s", CommandLine::Usage().c_str());
    return 2;
  }

  for (const auto& [name, value] : cl.switches) {
    std::string switchError;
    if (!GameSwitches::Validate(name, value, switchError)) {
      std::fprintf(stderr, "cubefront: --set %s\n\n%s", switchError.c_str(), CommandLine::Usage().c_str());
      return 2;
    }
  }

  if (!cl.headless && cl.screenshotPath.empty()) {
    std::string displayError;
    if (!Window::CheckDisplay(displayError)) {
      std::fprintf(stderr, "cubefront: %s; use --headless to run the game without a window\n", displayError.c_str());
      return 2;
    }
  }
  for (const std::string* output : {&cl.dumpStatePath, &cl.screenshotPath}) {
    std::string outputError;
    if (!output->empty() && !CheckOutputFile(*output, outputError)) {
      std::fprintf(stderr, "cubefront: %s\n", outputError.c_str());
      return 2;
    }
  }
  if (!cl.tracePath.empty() && !Trace::Open(cl.tracePath)) return 2;
  return std::nullopt;
}

// Builds the game and plays it in a window or headless until it is done; the exit status.
int RunGame(const CommandLine& cl, const GameSetup& setup) {
  int rc = 0;
  Engine engine;
  StandardSystems systems(engine);
  TraceSystem traceSystem;
  engine.AddSystem(&traceSystem);
  RunSummary summary;
  auto keepRunning = [&]() {
    if (stopSignal || engine.quitRequested()) return false;
    if (cl.frames && Time::frameCount >= *cl.frames) return false;
    if (cl.levels && summary.LevelsDecided() >= *cl.levels) return false;
    return true;
  };
  FrameStats stats;
  std::string drawing;
  if (cl.headless) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    engine.LoadScene([&](Scene& s) { BuildGameScene(s, setup); });
    while (keepRunning()) {
      const auto t0 = Clock::now();
      engine.Step(Engine::kHeadlessFrame);
      if (cl.stats) stats.Add(std::chrono::duration<double, std::milli>(Clock::now() - t0).count(), -1.0, 0);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%s", summary.Text(static_cast<long>(Time::frameCount), Time::time, wall).c_str());
    if (std::fflush(stdout) != 0) {
      std::fprintf(stderr, "cubefront: cannot write the run summary to the standard output\n");
      rc = 1;
    }
  } else {
    WindowedRunOptions opts;
    opts.screenshotPath = cl.screenshotPath;
    opts.dev = cl.dev;
    opts.renderTier = cl.renderTier;
    opts.stats = cl.stats ? &stats : nullptr;
    opts.drawing = &drawing;
    rc = RunWindowed(engine, [&](Scene& s) { BuildGameScene(s, setup); }, keepRunning, opts);
  }
  if (cl.stats) std::printf("%s", stats.Text(drawing).c_str());
  if (!cl.dumpStatePath.empty() && !StateDump::WriteTo(cl.dumpStatePath)) rc = rc ? rc : 1;
  engine.UnloadScene();
  engine.RemoveSystem(&traceSystem);
  return rc;
}

// Closes the trace and the store; a run whose trace or progress could not be written ends with 1.
int FinishRun(int rc) {
  if (!Trace::Close()) rc = rc ? rc : 1;
  // The run played on without saving; like a failed trace, it ends with status 1.
  if (PlayerPrefs::store().failedToSave()) {
    Log::Error("this session's progress was not saved in full to " + PlayerPrefs::store().path() +
               " (see the messages above)");
    rc = rc ? rc : 1;
  }
  PlayerPrefs::store().Close();
  return rc;
}
}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto parsed = CommandLine::Parse(argc, argv, error);
  if (!parsed) {
    std::fprintf(stderr, "cubefront: %s\n\n%s", error.c_str(), CommandLine::Usage().c_str());
    return 2;
  }
  const CommandLine& cl = *parsed;
  if (cl.help) {
    std::printf("%s", CommandLine::Usage().c_str());
    return 0;
  }
  if (cl.version) {
    std::printf("cubefront %s\n", CUBEFRONT_VERSION);
    return 0;
  }
  // A plain run says only what a user needs; the progress lines stay in the trace and --verbose.
  Log::SetQuiet(!cl.verbose);

  if (std::optional<int> refused = RefusedRun(cl)) return *refused;

  // A closed terminal (SIGHUP) ends the run as cleanly as Ctrl+C or a kill.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGHUP, OnSignal);

  std::string dataDir = cl.dataDir.empty() ? DefaultDataDir() : cl.dataDir;
  PlayerPrefs::store().Open((std::filesystem::path(dataDir) / "progress.sqlite3").string());
  ApplyPrefs(cl);

  if (cl.clockStart) LocalClock::SetStart(*cl.clockStart);
  Random::InitState(cl.seed.value_or(static_cast<unsigned long long>(std::random_device{}())));

  GameSetup setup;
  setup.headless = cl.headless;
  setup.autoplay = cl.autoplay;
  setup.dev = cl.dev;
  setup.switches = cl.switches;
  setup.ads = cl.ads;

  return FinishRun(RunGame(cl, setup));
}
