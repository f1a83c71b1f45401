/*
 * Drives the map compiler from JSON sources on disk and checks its results at three points: the
 * returned report, the files left in the output folder, and the maps the game's loader reads back
 * from them. One fixture builds the checked-in lists. The fixture derived from it writes a maps
 * folder of its own under the same temporary folder, so a test can damage a list between two
 * builds. The command line program is run as well where the build provides its path, and there the
 * exit code and the error stream are what counts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "maps/map_compiler.hpp"
#include "maps/map_library.hpp"
#include "maps/map_source.hpp"
#include "platform/assets/content.hpp"

namespace fs = std::filesystem;

namespace {

// The root above the lists: CompileList takes this folder and the name of one list below it, such
// as "demo" or "hidden".
const std::string kLists = std::string(CUBEFRONT_TEST_FIXTURES) + "/maps/lists";

class MapCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the path, so tests running side by side in separate
    // processes do not clear each other's output.
    out = fs::temp_directory_path() /
          ("cubefront-maps-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // TearDown does not run when a process is killed, so leftovers of an earlier run are cleared
    // here too. A folder that does not exist is no error for remove_all.
    fs::remove_all(out);
  }
  void TearDown() override { fs::remove_all(out); }
  fs::path out;
};

// Looks for a part of a message, so the tests depend neither on the order of the errors nor on the
// full path in front of a file name.
bool Mentions(const std::vector<std::string>& errors, const std::string& what) {
  for (const std::string& e : errors)
    if (e.find(what) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST_F(MapCompilerTest, BadSourcesAreNamedAndLeftOutWhileTheRestOfTheListBuilds) {
  auto r = MapCompiler::CompileList(kLists, "demo", out.string());
  EXPECT_EQ(r.mode, MapCompiler::Mode::Basic);
  // Compared as a whole vector: the names must come in list order, with the failed sources leaving
  // no gap.
  EXPECT_EQ(r.built, (std::vector<std::string>{"first", "stands", "pair"}));
  // The exact count matters besides the searches below: a source reported twice, or a good one
  // reported at all, would make it more than five.
  ASSERT_EQ(r.errors.size(), 5u);
  EXPECT_TRUE(Mentions(r.errors, "broken_picture.json: cannot read the picture"));
  EXPECT_TRUE(Mentions(r.errors, "bad_json.json: not valid JSON"));
  EXPECT_TRUE(Mentions(r.errors, "missing.json: cannot open"));
  EXPECT_TRUE(Mentions(r.errors, "no_cells.json: the picture makes no cell"));
  EXPECT_TRUE(Mentions(r.errors, "\"../first\" is not a source name"));

  // What was built reads back through the game's loader in list order.
  std::vector<std::string> errors;
  // The loader is given the list's own folder, where the compiler was given the root and the list
  // name separately.
  auto maps = MapLibrary::LoadList((out / "demo").string(), errors);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(maps.size(), 3u);
  EXPECT_EQ(maps[0].nameCountry, "First");
  EXPECT_EQ(maps[0].listCube.size(), 8u);
  EXPECT_EQ(maps[2].nameCountry, "Pair");
  EXPECT_EQ(maps[2].listPlayer.size(), 4u);
}

TEST_F(MapCompilerTest, AuthoredCameraOffsetAndStandsAreKeptInOrder) {
  auto r = MapCompiler::CompileList(kLists, "demo", out.string());
  std::vector<std::string> errors;
  auto maps = MapLibrary::LoadList((out / "demo").string(), errors);
  ASSERT_EQ(maps.size(), 3u);
  // Index 1 is the source "stands": the demo list builds as first, stands, pair, so reordering
  // that fixture list breaks this test.
  const CountryBitMap& m = maps[1];
  EXPECT_EQ(m.nameCountry, "Three Stands");
  EXPECT_EQ(m.offsetCamera.localPosition, Vector3(1.5f, 20, -9));
  EXPECT_EQ(m.offsetCamera.localEulerAngles, Vector3(55, 0, 0));
  ASSERT_EQ(m.listPlayer.size(), 3u);
  // Exact comparison works here because values such as 1.5 and 0.5 have an exact binary form and
  // lose nothing on the way through JSON.
  EXPECT_EQ(m.listPlayer[0].position, Vector3(1.5f, 0, -3));
  EXPECT_EQ(m.listPlayer[1].position, Vector3(-3, 0, 0.5f));
  EXPECT_EQ(m.listPlayer[1].yaw, 90.0f);
  EXPECT_EQ(m.listPlayer[2].position, Vector3(6, 0, 0.5f));
  EXPECT_EQ(m.listPlayer[2].yaw, 270.0f);
}

TEST_F(MapCompilerTest, AListMayTakeSourcesOfAnotherListAndBuildsThemInItsOwnMode) {
  auto r = MapCompiler::CompileList(kLists, "hidden", out.string());
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(r.mode, MapCompiler::Mode::PixelHidden);
  ASSERT_EQ(r.records.size(), 2u);
  // The height is read from the first cell with at(), which throws on an empty list, so a record
  // without cells shows as a failed test and not as a read past the end.
  EXPECT_EQ(r.records[0].listCube.at(0).y, 100.0f);
  // Eight entries, one flag for each of the eight cells of the picture.
  EXPECT_EQ(r.records[0].listIsPixelCube.size(), 8u);
}

TEST_F(MapCompilerTest, RebuildingRemovesRecordsOfMapsNoLongerListed) {
  fs::create_directories(out / "demo");
  // The temporary stream closes at the end of this statement, so the stale record is on disk
  // before the compiler runs.
  std::ofstream(out / "demo" / "old_map.json") << "{}";
  // The demo list contains sources that fail, so this also shows that stale records go when the
  // build is only partly successful.
  MapCompiler::CompileList(kLists, "demo", out.string());
  EXPECT_FALSE(fs::exists(out / "demo" / "old_map.json"));
  EXPECT_TRUE(fs::exists(out / "demo" / "first.json"));
}

TEST_F(MapCompilerTest, CommandLineBuildsAllListsAndReportsLeftOutMapsOnlyWhenStrict) {
#ifdef CUBEFRONT_MAP_COMPILER
  // Standard error goes to a file beside the output folder, not inside it. TearDown therefore does
  // not reach that file, and the test removes it at the end.
  const std::string base = std::string(CUBEFRONT_MAP_COMPILER) + " --maps " + kLists + " --out " + out.string() +
                           " --quiet 2>" + (out.string() + ".err");
  // The demo list has broken sources, yet without --strict the exit code stays 0. They are still
  // named on the error stream despite --quiet, which the search in the text below relies on.
  EXPECT_EQ(std::system(base.c_str()), 0);
  EXPECT_TRUE(fs::exists(out / "demo" / "index.json"));
  EXPECT_TRUE(fs::exists(out / "hidden" / "index.json"));
  std::string error;
  auto text = Content::ReadText(out.string() + ".err", error);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("broken_picture.json"), std::string::npos);
  // Options may follow a redirection in a shell command, so --strict still reaches the program.
  // This run truncates the .err file, which is why its text was read before.
  EXPECT_NE(WEXITSTATUS(std::system((base + " --strict").c_str())), 0);
  // On POSIX, system returns a wait status and not the exit code itself; WEXITSTATUS takes the
  // code out of it. An unknown option must give exactly 2, apart from the 1 used for a failed
  // build.
  EXPECT_EQ(WEXITSTATUS(std::system((std::string(CUBEFRONT_MAP_COMPILER) + " --bogus 2>/dev/null").c_str())), 2);
  fs::remove(out.string() + ".err");
#else
  GTEST_SKIP() << "the map compiler is not part of this build";
#endif
}

namespace {
// A maps folder of our own, written by the test: each list gets a list.json and its sources.
class ContentBuildTest : public MapCompilerTest {
 protected:
  // Sources and outputs are sibling folders below out: the inherited cleanup covers both, and a
  // build that clears its outputs cannot touch the sources.
  fs::path Maps() const { return out / "maps"; }
  fs::path Out() const { return out / "out"; }
  void WriteFile(const fs::path& path, const std::string& text) {
    // An output stream does not create folders, so without this the write would fail silently and
    // the compiler would report a missing file.
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  // A basic source of width x height green cells.
  void WriteBoard(const std::string& list, const std::string& name, int width, int height) {
    // Width 3 and height 2 give the rows "ggg", "ggg".
    nlohmann::json rows = nlohmann::json::array();
    for (int y = 0; y < height; ++y) rows.push_back(std::string(static_cast<size_t>(width), 'g'));
    nlohmann::json src = {{"nameCountry", name}, {"players", 2}, {"palette", {{"g", "green"}}}, {"rows", rows}};
    WriteFile(Maps() / list / (name + ".json"), src.dump());
  }
  // Replaces the list.json that is there, so it also serves to repair a list that a test has
  // damaged.
  void WriteList(const std::string& list, const std::vector<std::string>& maps) {
    WriteFile(Maps() / list / "list.json", nlohmann::json({{"mode", "basic"}, {"maps", maps}}).dump());
  }
};
}  // namespace

TEST_F(ContentBuildTest, BoardsAboveTheSizeLimitAreRefusedWithTheReason) {
  // Two limits apply, 64 cells on a side and 1,600 in total, and the cases sit on both edges. 41 x
  // 40 is 1,640 cells with both sides in range, so only the total can refuse it. 256 x 256 breaks
  // both limits and must be refused for its side.
  struct Case {
    int width, height;
    const char* refusedFor;  // nullptr: builds
  } cases[] = {
      {64, 1, nullptr},
      {65, 1, "at most 64 cells on a side"},
      {1, 65, "at most 64 cells on a side"},
      {40, 40, nullptr},  // 1,600 cells, the most a board may have
      {41, 40, "at most 1600"},
      {256, 256, "at most 64 cells on a side"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    WriteBoard("demo", "board", c.width, c.height);
    std::string error;
    // A single source is compiled directly, so no list.json is needed.
    auto record = MapCompiler::CompileSource((Maps() / "demo" / "board.json").string(), MapCompiler::Mode::Basic, error);
    EXPECT_EQ(record.has_value(), c.refusedFor == nullptr) << error;
    if (c.refusedFor) {
      EXPECT_NE(error.find(c.refusedFor), std::string::npos) << error;
    }
  }
}

// A number beyond int is refused, not wrapped into range: 4294967299 would read as 3.
TEST_F(ContentBuildTest, TheCannonCountIsTwoToFourAndAHugeOneIsRefused) {
  struct Case {
    nlohmann::json players;
    bool ok;
  } cases[] = {{1, false}, {2, true}, {4, true}, {5, false},
               {4294967299LL, false}, {-4294967294LL, false}, {2.5, false}};
  // The odd values would all land in range if converted carelessly: 4294967299 is 2^32 + 3 and
  // wraps to 3, -4294967294 is -2^32 + 2 and wraps to 2, and 2.5 truncates to 2.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.players.dump());
    const fs::path path = Maps() / "demo" / "board.json";
    WriteFile(path, nlohmann::json({{"nameCountry", "Board"}, {"players", c.players}, {"palette", {{"g", "green"}}},
                                    {"rows", {"ggg", "ggg"}}})
                        .dump());
    std::string error;
    auto source = MapSource::Read(path.string(), error);
    EXPECT_EQ(source.has_value(), c.ok) << error;
    if (source) {
      // Converting to int is harmless here, as this branch is reached only for an accepted count.
      EXPECT_EQ(source->players, c.players.get<int>());
    } else {
      EXPECT_NE(error.find("\"players\" must be 2, 3 or 4"), std::string::npos) << error;
    }
  }
}

// A list that yields no map fails the build, and nothing of an earlier build is left for the
// game to play from it; a list that is gone takes its outputs with it.
TEST_F(ContentBuildTest, AListThatYieldsNoMapFailsAndLeavesNoStaleOutputs) {
  WriteBoard("basic", "one", 3, 3);
  WriteList("basic", {"one"});
  WriteBoard("bonus", "two", 3, 3);
  WriteList("bonus", {"two"});
  // Both lists are built once while they are good; otherwise finding no outputs later would prove
  // nothing.
  auto reports = MapCompiler::CompileAll(Maps().string(), Out().string());
  ASSERT_EQ(reports.size(), 2u);
  for (const auto& r : reports) EXPECT_EQ(r.listError, "") << r.list;
  ASSERT_TRUE(fs::exists(Out() / "basic" / "one.json"));

  // The cases fail at different stages: text that does not parse, JSON without the needed fields,
  // a list naming no map, and a list whose only map has no source file.
  struct Case {
    const char* name;
    std::string listJson;
    const char* says;
  } cases[] = {
      {"broken", "{\"mode\": \"basic\", \"maps\": [", "not valid JSON"},
      {"not a list", "{\"maps\": 3}", "needs \"mode\""},
      {"empty", "{\"mode\": \"basic\", \"maps\": []}", "yields no map (\"maps\" is empty)"},
      {"all left out", "{\"mode\": \"basic\", \"maps\": [\"nothing_here\"]}", "every map was left out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MapCompiler::CompileList(Maps().string(), "basic", Out().string());  // a good build first
    ASSERT_TRUE(fs::exists(Out() / "basic" / "index.json"));
    WriteFile(Maps() / "basic" / "list.json", c.listJson);
    auto r = MapCompiler::CompileList(Maps().string(), "basic", Out().string());
    EXPECT_NE(r.listError.find(c.says), std::string::npos) << r.listError;
    EXPECT_NE(r.listError.find("list.json"), std::string::npos) << "names the list: " << r.listError;
    // The whole folder must be gone, the index included, not just the records.
    EXPECT_FALSE(fs::exists(Out() / "basic")) << "old records would still be played";
    // Repairs the list for the good build at the start of the next case, and after the last case
    // for the CompileAll below.
    WriteList("basic", {"one"});
  }

  // Only list.json goes; the folder and its source two.json stay. The outputs in bonus still date
  // from the first CompileAll, since the loop rebuilt basic alone.
  fs::remove(Maps() / "bonus" / "list.json");
  std::vector<std::string> warnings;
  // The names are the lists that must exist. A required list without its list.json gets a report
  // with an error of its own, besides the warning about the folder.
  reports = MapCompiler::CompileAll(Maps().string(), Out().string(), {"basic", "bonus"}, &warnings);
  EXPECT_FALSE(fs::exists(Out() / "bonus")) << "a list that is gone leaves no outputs";
  EXPECT_TRUE(fs::exists(Out() / "basic" / "index.json"));
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].list, "bonus");
  EXPECT_NE(reports[1].listError.find("bonus/list.json is missing"), std::string::npos) << reports[1].listError;
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("no list.json"), std::string::npos) << warnings[0];

#ifdef CUBEFRONT_MAP_COMPILER
  const std::string cmd = std::string(CUBEFRONT_MAP_COMPILER) + " --maps " + Maps().string() + " --out " +
                          Out().string() + " --quiet 2>/dev/null";
  EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0) << "the bonus list is only required with --game-lists";
  // Same files on disk as in the run before; the option alone turns the missing bonus list into a
  // failure.
  EXPECT_EQ(WEXITSTATUS(std::system((cmd + " --game-lists").c_str())), 1);
#endif
}
