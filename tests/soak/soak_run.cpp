// The soak: seeded autoplay runs of many levels, each in a process of its own (the sanitizer
// build, as scripts/soak runs it). Every level must be decided within its timer plus its set-up,
// no level may wait long for the next one, the process must end cleanly (the leak checker
// included), and its resident memory must stay flat from the second quarter of the run to the last.
// The first quarter is the warm-up: the pools grow to the largest volley and board they meet, and
// each kind of board is loaded the first time it is played; a leak keeps growing after that.
// CUBEFRONT_SOAK_SEEDS ("1-8" or "3,5") and CUBEFRONT_SOAK_LEVELS (levels a seed) size it;
// CUBEFRONT_SOAK_JOBS seeds run side by side (half the cores, at most 4, by default).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The longest level timer is 60 s; the banner, the publisher's start and the countdown's own
// steps come on top. Between two levels run the end screens, the pixel-art bonus and set-up: the
// bonus alone may take most of a minute (the largest picture, filled whole from both storages,
// with the video storage's wait and its video).
constexpr double kLongestTimer = 60.0, kSetUpAllowance = 10.0, kBetweenLevels = 75.0;
// Growth the allocator's own caches may account for, beyond the second quarter's peak.
constexpr double kFlatRatio = 1.10, kFlatSlackMb = 16.0;
// A run whose trace has not grown for this long (real time) is stuck and is stopped.
constexpr double kSilentSeconds = 180.0;

std::vector<unsigned> Seeds() {
  const char* env = std::getenv("CUBEFRONT_SOAK_SEEDS");
  std::string text = env && *env ? env : "1-8";
  std::vector<unsigned> seeds;
  if (auto dash = text.find('-'); dash != std::string::npos) {
    for (unsigned s = std::stoul(text.substr(0, dash)); s <= std::stoul(text.substr(dash + 1)); ++s) seeds.push_back(s);
  } else {
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) seeds.push_back(std::stoul(part));
  }
  return seeds;
}

size_t Jobs() {
  const char* env = std::getenv("CUBEFRONT_SOAK_JOBS");
  const long cores = sysconf(_SC_NPROCESSORS_ONLN);
  return env && *env ? std::max(1, std::atoi(env)) : static_cast<size_t>(std::clamp(cores / 2, 1L, 4L));
}

int Levels() {
  const char* env = std::getenv("CUBEFRONT_SOAK_LEVELS");
  return env && *env ? std::atoi(env) : 100;
}

double ResidentMb(pid_t pid) {
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  long total = 0, resident = 0;
  if (!(statm >> total >> resident)) return 0.0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct SeedRun {
  unsigned seed = 0;
  fs::path dir;
  pid_t pid = -1;
  std::chrono::steady_clock::time_point start;
  int status = -1;
  bool stalled = false;
  double seconds = 0.0;
  uintmax_t traceSize = 0;
  std::chrono::steady_clock::time_point traceGrew;
  // Read while it runs: the game time of the open level's set-up (-1 between levels).
  std::streamoff traceRead = 0;
  double openSetupAt = -1.0;
  std::vector<double> rssMb;  // one sample every 100 ms
};

void StartSeed(SeedRun& run, int levels) {
  // The frame cap ends a run that stalls in game time; the trace then shows where.
  const long frames = static_cast<long>(levels * (kLongestTimer + kSetUpAllowance + kBetweenLevels) * 60.0);
  std::vector<std::string> args{CUBEFRONT_BINARY, "--headless", "--autoplay", "--seed", std::to_string(run.seed),
                                "--levels", std::to_string(levels), "--frames", std::to_string(frames),
                                "--trace", (run.dir / "trace.jsonl").string(), "--data-dir", (run.dir / "data").string()};
  run.start = run.traceGrew = std::chrono::steady_clock::now();
  std::fflush(stdout);  // or the child would write this process's pending output a second time
  run.pid = fork();
  if (run.pid == 0) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // AddressSanitizer holds freed memory back (256 MB by default) to catch late uses; a small
    // hold keeps the resident size a measure of what the game itself keeps.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string options = asan ? asan : "detect_leaks=1";
    if (options.find("quarantine_size_mb") == std::string::npos) options += ":quarantine_size_mb=16";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    std::freopen((run.dir / "output.log").c_str(), "w", stdout);
    std::freopen((run.dir / "output.log").c_str(), "a", stderr);
    execv(argv[0], argv.data());
    _exit(127);
  }
}

// Reads the lines the run has added to its trace; true when its open level has gone past the
// bound in game time, so the run can be stopped rather than left playing a level that never ends.
bool OverranLevel(SeedRun& run) {
  std::ifstream in(run.dir / "trace.jsonl", std::ios::binary);
  in.seekg(run.traceRead);
  std::string line;
  double t = 0.0;
  while (std::getline(in, line)) {
    if (in.eof()) break;  // a line still being written
    run.traceRead += static_cast<std::streamoff>(line.size() + 1);
    const auto e = nlohmann::json::parse(line, nullptr, false);
    if (e.is_discarded()) continue;
    t = e.value("t", t);
    const std::string name = e.value("event", "");
    if (name == "level_setup") run.openSetupAt = t;
    if (name == "level_end") run.openSetupAt = -1.0;
  }
  return run.openSetupAt >= 0.0 && t - run.openSetupAt > kLongestTimer + kSetUpAllowance + 5.0;
}

// Runs the seeds, a few processes at a time, sampling each one's memory until it ends, and hands
// each finished run to ended.
template <typename Ended>
void RunSeeds(std::vector<SeedRun>& runs, int levels, size_t jobs, Ended ended) {
  size_t next = 0, running = 0;
  while (next < runs.size() || running > 0) {
    while (running < jobs && next < runs.size()) {
      StartSeed(runs[next++], levels);
      ++running;
    }
    for (size_t i = 0; i < next; ++i) {
      SeedRun& run = runs[i];
      if (run.pid <= 0 || run.status >= 0) continue;
      int status = 0;
      if (waitpid(run.pid, &status, WNOHANG) == run.pid) {
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - run.start).count();
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        --running;
        ended(run);
        continue;
      }
      if (double mb = ResidentMb(run.pid); mb > 0.0) run.rssMb.push_back(mb);
      std::error_code ec;
      const auto now = std::chrono::steady_clock::now();
      if (const uintmax_t size = fs::file_size(run.dir / "trace.jsonl", ec); !ec && size != run.traceSize) {
        run.traceSize = size;
        run.traceGrew = now;
        if (OverranLevel(run)) kill(run.pid, SIGTERM);
      } else if (!run.stalled && std::chrono::duration<double>(now - run.traceGrew).count() > kSilentSeconds) {
        run.stalled = true;
        kill(run.pid, SIGTERM);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

double PeakOf(const std::vector<double>& v, size_t from, size_t to) {
  double peak = 0.0;
  for (size_t i = from; i < to && i < v.size(); ++i) peak = std::max(peak, v[i]);
  return peak;
}
}  // namespace

TEST(SoakTest, SeededAutoplayLevelsAreDecidedInTimeAndMemoryStaysFlat) {
  const int levels = Levels();
  const fs::path root = fs::temp_directory_path() / ("cubefront-soak-" + std::to_string(getpid()));
  int decidedTotal = 0;
  double longestLevel = 0.0, longestGap = 0.0;
  std::printf("%6s %7s %9s %9s %10s %10s %10s\n", "seed", "levels", "wall s", "game s", "longest s", "rss q2 MB",
              "rss q4 MB");
  std::vector<SeedRun> runs;
  for (unsigned seed : Seeds()) {
    SeedRun run;
    run.seed = seed;
    run.dir = root / std::to_string(seed);
    fs::remove_all(run.dir);
    fs::create_directories(run.dir);
    runs.push_back(std::move(run));
  }
  RunSeeds(runs, levels, Jobs(), [&](const SeedRun& run) {
    const unsigned seed = run.seed;
    const fs::path& dir = run.dir;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::ifstream logFile(dir / "output.log");
    const std::string log((std::istreambuf_iterator<char>(logFile)), {});
    ASSERT_EQ(run.status, 0) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);

    int decided = 0;
    // A level's time runs from its start tap: the main menu before it is the player's (the pilot
    // visits the shop or answers a panel there now and then).
    double setupAt = -1.0, startAt = -1.0, endAt = -1.0, longest = 0.0, gameSeconds = 0.0;
    std::ifstream trace(dir / "trace.jsonl");
    std::string line;
    while (std::getline(trace, line)) {
      const auto e = nlohmann::json::parse(line, nullptr, false);
      ASSERT_FALSE(e.is_discarded()) << line;
      const std::string name = e.value("event", "");
      const double t = e.value("t", 0.0);
      gameSeconds = t;
      if (name == "level_setup") {
        if (endAt >= 0.0) longestGap = std::max(longestGap, t - endAt);
        EXPECT_LE(endAt >= 0.0 ? t - endAt : 0.0, kBetweenLevels) << "the next level waited at " << t << " s";
        setupAt = startAt = t;
      } else if (name == "level_start") {
        if (setupAt >= 0.0) startAt = t;
      } else if (name == "level_end") {
        ASSERT_GE(setupAt, 0.0) << line;
        longest = std::max(longest, t - startAt);
        EXPECT_LE(t - startAt, kLongestTimer + kSetUpAllowance) << "level " << decided << ": " << line;
        endAt = t;
        setupAt = startAt = -1.0;
        ++decided;
      }
    }
    EXPECT_FALSE(run.stalled) << "the run wrote nothing for " << kSilentSeconds << " s and was stopped";
    if (setupAt >= 0.0) {
      EXPECT_LE(gameSeconds - startAt, kLongestTimer + kSetUpAllowance)
          << "level " << decided << " was still undecided at " << gameSeconds << " s";
    }
    EXPECT_EQ(decided, levels);
    decidedTotal += decided;
    longestLevel = std::max(longestLevel, longest);

    const size_t n = run.rssMb.size();
    const double first = PeakOf(run.rssMb, n / 4, n / 2 + 1), last = PeakOf(run.rssMb, n - n / 4 - 1, n);
    std::printf("%6u %7d %9.1f %9.0f %10.1f %10.1f %10.1f\n", seed, decided, run.seconds, gameSeconds, longest, first,
                last);
    if (n >= 8) {
      EXPECT_LE(last, first * kFlatRatio + kFlatSlackMb) << "memory grew from " << first << " MB to " << last;
    }
  });
  std::printf("soak: %d levels decided, longest level %.1f s of game time (bound %.0f), longest wait between "
              "levels %.1f s (bound %.0f)\n",
              decidedTotal, longestLevel, kLongestTimer + kSetUpAllowance, longestGap, kBetweenLevels);
  if (!HasFailure()) fs::remove_all(root);
}
