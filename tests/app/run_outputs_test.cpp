#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/game_process.hpp"

namespace fs = std::filesystem;

namespace {
// Gives each test its own folder, named after the test and the process id, so tests running side
// by side do not share files.
class RunOutputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          (std::string("cubefront-outputs-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
           std::to_string(getpid()));
    // Removes what an earlier run with the same process id may have left.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // SetUp does not create this folder, so its absence after a run shows that the game never got as
  // far as the store.
  std::string Data() const { return (dir / "data").string(); }
  fs::path dir;
};
}  // namespace

// A run that cannot deliver what it was asked for stops before it opens the store, so neither
// the saved progress nor the values given with --set-pref are touched.
TEST_F(RunOutputsTest, ARunThatCannotWriteItsOutputsOrShowItsWindowStopsBeforeTheStoreIsOpened) {
  // An existing folder serves as an output path that can never be opened as a file.
  fs::create_directories(dir / "a-folder");
  struct Case {
    const char* env;
    std::string args;
    const char* says;
  } cases[] = {
      {"env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY", "--frames 5", "--headless"},
      {"", "--headless --frames 5 --dump-state " + (dir / "missing" / "state.json").string(), "does not exist"},
      {"", "--headless --frames 5 --trace " + (dir / "missing" / "trace.jsonl").string(), "trace file"},
      {"", "--headless --frames 5 --dump-state " + (dir / "a-folder").string(), "is a folder"},
      {"SDL_VIDEODRIVER=offscreen", "--frames 5 --screenshot " + (dir / "missing" / "shot.png").string(),
       "does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    GameProcessResult r = RunGame(c.args + " --set-pref Coin=5 --data-dir " + Data(), std::string(c.env) + " ");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(Data())) << "the store was opened";
  }
}

// On Linux /dev/full opens normally and fails each write for lack of space. The run therefore
// passes the checks at the start and fails only when it writes, which is why the status is 1 and
// not 2.
TEST_F(RunOutputsTest, AWriteThatFailsGivesANonZeroExitAndSaysWhich) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
  struct Case {
    const char* env;
    const char* args;
    const char* says;
  } cases[] = {
      {"", "--headless --frames 90 --trace /dev/full", "trace file /dev/full"},
      {"", "--headless --frames 5 --dump-state /dev/full", "state dump /dev/full"},
      {"SDL_VIDEODRIVER=offscreen", "--frames 2 --screenshot /dev/full", "screenshot /dev/full"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    GameProcessResult r = RunGame(std::string(c.args) + " --data-dir " + Data(), std::string(c.env) + " ");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    // A failed write must not be reported as saved as well.
    EXPECT_EQ(r.output.find("saved to"), std::string::npos) << r.output;
  }
}

// The store is outside input: text in it that is not UTF-8 is dumped with U+FFFD in its place
// instead of ending the run.
TEST_F(RunOutputsTest, StoredTextThatIsNotUtf8IsDumpedWithReplacementCharacters) {
  const std::string dump = (dir / "state.json").string();
  GameProcessResult r =
      RunGame("--headless --frames 5 --set-pref 'name=s:\xff' --dump-state " + dump + " --data-dir " + Data());
  ASSERT_EQ(r.status, 0) << r.output;
  std::ifstream in(dump);
  const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(state.is_discarded()) << "the dump is not JSON";
  EXPECT_EQ(state["store"].value("name", ""), "\xEF\xBF\xBD");
}

// Progress that could not be saved fails the run like any other lost write, once the run has
// played to its end.
TEST_F(RunOutputsTest, ARunThatCouldNotSaveItsProgressPlaysOnAndExitsWithStatusOne) {
  fs::create_directories(fs::path(Data()) / "progress.sqlite3");  // no database can be opened from a folder
  GameProcessResult r = RunGame("--headless --frames 30 --data-dir " + Data());
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("plays without saving"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("30 frames"), std::string::npos) << "the run played to its end: " << r.output;
  EXPECT_NE(r.output.find("progress was not saved in full"), std::string::npos) << r.output;
}

// Closing the terminal, Ctrl+C and a kill all end the run at a frame boundary: the trace is
// written out whole and the exit is clean.
TEST_F(RunOutputsTest, HangUpInterruptAndTerminateAllEndTheRunCleanly) {
  for (int sig : {SIGHUP, SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(sig));
    const std::string trace = (dir / ("trace-" + std::to_string(sig) + ".jsonl")).string();
    const std::string binary = CUBEFRONT_BINARY;
    const std::string data = Data();
    std::vector<std::string> args{binary, "--headless", "--autoplay", "--seed", "3", "--trace", trace, "--data-dir", data};
    std::fflush(stdout);  // or the child would repeat this process's pending output
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      // execv needs a null pointer at the end of the list; the other pointers refer to strings in
      // args, which must stay alive until the call.
      argv.push_back(nullptr);
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      execv(binary.c_str(), argv.data());
      // Reached only if execv fails. _exit skips the exit handlers and stream buffers copied from
      // the test process.
      _exit(127);
    }
    // Wait until the game has written its first trace lines (it flushes once a second).
    for (int i = 0; i < 200 && (!fs::exists(trace) || fs::file_size(trace) == 0); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The wait above lasts at most 200 times 50 ms, about 10 seconds. Signalling before any output
    // would prove nothing about the trace.
    ASSERT_GT(fs::file_size(trace), 0u);
    kill(pid, sig);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A process killed by the signal's default action has not exited in this sense, so this shows
    // that the game handled the signal.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(trace);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    // With exceptions off, broken JSON comes back as a discarded value, so a last line cut in the
    // middle fails here.
    EXPECT_FALSE(nlohmann::json::parse(last, nullptr, false).is_discarded()) << last;
  }
}
