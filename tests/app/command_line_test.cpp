/*
 * Tests the command line at two levels. The first two tests call CommandLine::Parse in process and
 * check the reasons for rejection and the parsed values; the last one runs the game binary and
 * checks exit status, printed output and the files left behind. The binary runs share one
 * temporary folder, so their order matters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "platform/core/local_clock.hpp"
#include "platform/store/settings_store.hpp"
#include "support/game_process.hpp"

namespace {
// Puts a program name first, as argv[0], so that the tests list just the options. On failure the
// result is empty and the reason is in error.
std::optional<CommandLine> Parse(std::initializer_list<const char*> args, std::string& error) {
  std::vector<const char*> argv{"cubefront"};
  argv.insert(argv.end(), args);
  return CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), error);
}
}  // namespace

TEST(CommandLineTest, BadArgumentsAreRejectedWithAReason) {
  // Each case pairs arguments with a piece of text the reason must contain. The values sit at the
  // limits of the rules: 2147483648 is one more than a 32-bit int holds, February has no 30th day,
  // and an option name following --data-dir is not taken as its value.
  struct Case {
    std::vector<const char*> args;
    const char* mentions;
  } cases[] = {
      {{"--frames", "0"}, "--frames"},      {{"--frames", "ten"}, "--frames"},
      {{"--seed", "-3"}, "--seed"},         {{"--levels"}, "needs a value"},
      {{"--bogus"}, "unknown option"},      {{"--set-pref", "Coin"}, "KEY=VALUE"},
      {{"--set-pref", "Coin=abc"}, "integer"}, {{"--set-pref", "v=f:x"}, "number"},
      {{"--set-pref", "i:Coin=5"}, "as in Coin=i:5"}, {{"--set-pref", "Coin=2147483648"}, "outside"},
      {{"--set-pref", "Coin=-99999999999999999999"}, "outside"}, {{"--set-pref", "Coin=1-2"}, "not an integer"},
      {{"--set", "=1"}, "NAME=VALUE"},      {{"--headless=yes"}, "takes no value"},
      {{"--set=timerType"}, "NAME=VALUE"},  {{"--set==1"}, "NAME=VALUE"},
      {{"--set-pref=Coin"}, "KEY=VALUE"},   {{"--set-pref=Coin=abc"}, "integer"},
      {{"--render-tier", "fast"}, "auto, full or cheap"}, {{"--stats=1"}, "takes no value"},
      {{"--clock", "2026-02-30 10:00:00"}, "YYYY-MM-DD HH:MM:SS"}, {{"--clock", "now"}, "--clock"},
      {{"--clock"}, "needs a value"},
      {{"--data-dir", "--frames", "5"}, "--frames is an option"}, {{"--trace", "--headless"}, "needs a value"},
      {{"--ads", "sometimes"}, "unknown mode"}, {{"--ads", "video=slow"}, "unknown advert kind"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so the text of an earlier failure cannot satisfy a later check.
    std::string error;
    std::vector<const char*> argv{"cubefront"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    EXPECT_FALSE(CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), error)) << c.mentions;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(CommandLineTest, ValuesAndPrefTypesParse) {
  std::string error;
  auto cl = Parse({"--headless", "--seed", "42", "--frames=10", "--set-pref", "Coin=5", "--set-pref", "vol=f:0.5",
                   "--set-pref", "LAST_LOGIN=s:2026-01-01 10:00", "--set", "timerType=_5s", "--data-dir", "/tmp/x"},
                  error);
  // Stops the test here on failure, since the lines below dereference the optional.
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->headless);
  EXPECT_EQ(*cl->seed, 42u);
  EXPECT_EQ(*cl->frames, 10);
  ASSERT_EQ(cl->prefs.size(), 3u);
  // Without a type prefix the value is an integer; f: makes a float and s: a string, and the
  // prefix is not part of the stored value.
  EXPECT_EQ(cl->prefs[0].intValue, 5);
  EXPECT_EQ(cl->prefs[1].type, PrefAssignment::Type::Float);
  EXPECT_EQ(cl->prefs[2].stringValue, "2026-01-01 10:00");
  EXPECT_EQ(cl->switches[0].second, "_5s");
  EXPECT_FALSE(cl->stats);
  EXPECT_EQ(cl->renderTier, RenderTierRequest::Auto);

  // Without --clock no start time is set.
  EXPECT_FALSE(cl->clockStart);

  // Mixes the two spellings, "--name value" and "--name=value". --ads is given once in each form,
  // and both values are kept in order.
  cl = Parse({"--stats", "--render-tier=cheap", "--ads", "unavailable", "--ads=rewarded=slow", "--clock",
              "2026-01-01 10:00:00", "--set=timerType=_5s", "--set-pref=LAST_LOGIN=s:a=b", "--set-pref=Coin=7"},
             error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->ads, (std::vector<std::string>{"unavailable", "rewarded=slow"}));
  // Split at the first "=": the rest, "=" and all, is the value.
  ASSERT_EQ(cl->switches.size(), 1u);
  EXPECT_EQ(cl->switches[0], (std::pair<std::string, std::string>{"timerType", "_5s"}));
  ASSERT_EQ(cl->prefs.size(), 2u);
  EXPECT_EQ(cl->prefs[0].key, "LAST_LOGIN");
  // The key ends at the first "=", then s: is taken off as the type, which leaves a=b.
  EXPECT_EQ(cl->prefs[0].stringValue, "a=b");
  EXPECT_EQ(cl->prefs[1].intValue, 7);
  EXPECT_EQ(cl->clockStart, LocalClock::Parse("2026-01-01 10:00:00"));
  EXPECT_TRUE(cl->stats);
  EXPECT_EQ(cl->renderTier, RenderTierRequest::Cheap);
}

TEST(CommandLineTest, TheBinaryPrintsUsageRejectsBadOptionsAndStoresPrefs) {
  GameProcessResult help = RunGame("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);

  // A rejected option ends the process with status 2 and prints the usage text.
  GameProcessResult bad = RunGame("--frames nope");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("Usage"), std::string::npos);

  // The process id keeps test processes running at the same time apart, and the removal clears
  // what an earlier run with the same id may have left.
  auto dir = std::filesystem::temp_directory_path() / ("cubefront-cli-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  GameProcessResult ok = RunGame("--headless --stats --data-dir " + dir.string() + " --set-pref Coin=5 --frames 10");
  EXPECT_EQ(ok.status, 0) << ok.output;
  EXPECT_NE(ok.output.find("real-time ratio"), std::string::npos) << ok.output;
  EXPECT_NE(ok.output.find("Frame statistics: 10 frames"), std::string::npos) << ok.output;
  EXPECT_NE(ok.output.find("update: median"), std::string::npos) << ok.output;
  // Opened after the game has exited, so the value read was really written to disk and not just
  // held in memory.
  SettingsStore store;
  ASSERT_TRUE(store.Open((dir / "progress.sqlite3").string()));
  EXPECT_EQ(store.GetInt("Coin"), 5);
  // Closed before the loop below deletes the folder that holds the database.
  store.Close();

  // A plain run prints what a user needs, the summary; --verbose adds the progress lines.
  for (bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "verbose" : "plain");
    // Each pass starts without saved progress, so the two runs differ just in --verbose.
    std::filesystem::remove_all(dir);
    GameProcessResult played = RunGame("--headless --autoplay --seed 3 --levels 1 --data-dir " + dir.string() +
                               (verbose ? " --verbose" : ""));
    EXPECT_EQ(played.status, 0) << played.output;
    EXPECT_NE(played.output.find("decided 1"), std::string::npos) << played.output;
    // Comparing with verbose checks both directions: the line must be there with the flag and
    // absent without it.
    EXPECT_EQ(played.output.find("ANALYTICS_Start") != std::string::npos, verbose) << played.output;
    EXPECT_EQ(played.output.find("Show_InGameUI") != std::string::npos, verbose) << played.output;
  }
  // With no display a screenshot is drawn offscreen without complaints, and a window is refused.
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
  // The folder still exists from the last pass of the loop, which the screenshot relies on: its
  // file goes straight into it.
  const std::string shot = (dir / "shot.png").string();
  GameProcessResult drawn = RunGame("--screenshot " + shot + " --frames 2 --data-dir " + dir.string(), noDisplay);
  EXPECT_EQ(drawn.status, 0) << drawn.output;
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_EQ(drawn.output.find("XDG_RUNTIME_DIR"), std::string::npos) << drawn.output;
  // The same environment without --screenshot needs a window, so the run ends with status 2 and
  // its message names --headless.
  GameProcessResult refused = RunGame("--frames 2 --data-dir " + dir.string(), noDisplay);
  EXPECT_EQ(refused.status, 2) << refused.output;
  EXPECT_NE(refused.output.find("--headless"), std::string::npos) << refused.output;
  std::filesystem::remove_all(dir);
}
