#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/game_process.hpp"
#include "support/trace_reader.hpp"

namespace {
struct GameRun {
  std::string trace;
  nlohmann::json state;
};

// The whole game as a player starts it: a fresh data folder, the autopilot on the user's side,
// a few decided levels, the trace and the state dump at exit.
GameRun PlaySeed(int seed, const std::string& name) {
  // The process id keeps suites run side by side (other checkouts, the sanitizer build) apart.
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                    ("cubefront-determinism-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string trace = (dir / "trace.jsonl").string(), dump = (dir / "state.json").string();
  GameProcessResult r = RunGame("--headless --autoplay --levels 3 --seed " + std::to_string(seed) + " --data-dir " +
                                (dir / "data").string() + " --trace " + trace + " --dump-state " + dump);
  EXPECT_EQ(r.status, 0) << r.output;
  GameRun run{TraceReader::ReadFile(trace), nlohmann::json::parse(TraceReader::ReadFile(dump), nullptr, false)};
  EXPECT_TRUE(run.state.is_object()) << "the state dump is one JSON object";
  // The local time of the last quit is the one stored value the seed cannot fix.
  if (run.state.contains("store")) run.state["store"].erase("LAST_LOGIN");
  std::filesystem::remove_all(dir);
  return run;
}
}  // namespace

TEST(WholeGameDeterminism, OneSeedPlaysTheSameGameTwiceAndAnotherSeedAnotherGame) {
  const GameRun first = PlaySeed(5, "first"), again = PlaySeed(5, "again"), other = PlaySeed(4, "other");
  ASSERT_EQ(TraceReader::Count(first.trace, "level_end"), 3) << "three levels were decided";
  EXPECT_EQ(first.trace, again.trace);
  EXPECT_EQ(first.state, again.state);
  EXPECT_NE(first.trace, other.trace) << "the seed decides the game";
}
