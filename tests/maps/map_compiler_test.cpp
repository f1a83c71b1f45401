#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "maps/map_compiler.hpp"
#include "maps/map_library.hpp"
#include "platform/assets/content.hpp"

namespace fs = std::filesystem;

namespace {

const std::string kLists = std::string(CUBEFRONT_TEST_FIXTURES) + "/maps/lists";

class MapCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out = fs::temp_directory_path() /
          ("cubefront-maps-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(out);
  }
  void TearDown() override { fs::remove_all(out); }
  fs::path out;
};

bool Mentions(const std::vector<std::string>& errors, const std::string& what) {
  for (const std::string& e : errors)
    if (e.find(what) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST_F(MapCompilerTest, BadSourcesAreNamedAndLeftOutWhileTheRestOfTheListBuilds) {
  auto r = MapCompiler::CompileList(kLists, "demo", out.string());
  EXPECT_EQ(r.mode, MapCompiler::Mode::Basic);
  EXPECT_EQ(r.built, (std::vector<std::string>{"first", "stands", "pair"}));
  ASSERT_EQ(r.errors.size(), 5u);
  EXPECT_TRUE(Mentions(r.errors, "broken_picture.json: cannot read the picture"));
  EXPECT_TRUE(Mentions(r.errors, "bad_json.json: not valid JSON"));
  EXPECT_TRUE(Mentions(r.errors, "missing.json: cannot open"));
  EXPECT_TRUE(Mentions(r.errors, "no_cells.json: the picture makes no cell"));
  EXPECT_TRUE(Mentions(r.errors, "\"../first\" is not a source name"));

  // What was built reads back through the game's loader in list order.
  std::vector<std::string> errors;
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
  const CountryBitMap& m = maps[1];
  EXPECT_EQ(m.nameCountry, "Three Stands");
  EXPECT_EQ(m.offsetCamera.localPosition, Vector3(1.5f, 20, -9));
  EXPECT_EQ(m.offsetCamera.localEulerAngles, Vector3(55, 0, 0));
  ASSERT_EQ(m.listPlayer.size(), 3u);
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
  EXPECT_EQ(r.records[0].listCube.at(0).y, 100.0f);
  EXPECT_EQ(r.records[0].listIsPixelCube.size(), 8u);
}

TEST_F(MapCompilerTest, RebuildingRemovesRecordsOfMapsNoLongerListed) {
  fs::create_directories(out / "demo");
  std::ofstream(out / "demo" / "old_map.json") << "{}";
  MapCompiler::CompileList(kLists, "demo", out.string());
  EXPECT_FALSE(fs::exists(out / "demo" / "old_map.json"));
  EXPECT_TRUE(fs::exists(out / "demo" / "first.json"));
}

TEST_F(MapCompilerTest, CommandLineBuildsAllListsAndReportsLeftOutMapsOnlyWhenStrict) {
#ifdef CUBEFRONT_MAP_COMPILER
  const std::string base = std::string(CUBEFRONT_MAP_COMPILER) + " --maps " + kLists + " --out " + out.string() +
                           " --quiet 2>" + (out.string() + ".err");
  EXPECT_EQ(std::system(base.c_str()), 0);
  EXPECT_TRUE(fs::exists(out / "demo" / "index.json"));
  EXPECT_TRUE(fs::exists(out / "hidden" / "index.json"));
  std::string error;
  auto text = Content::ReadText(out.string() + ".err", error);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("broken_picture.json"), std::string::npos);
  EXPECT_NE(WEXITSTATUS(std::system((base + " --strict").c_str())), 0);
  EXPECT_EQ(WEXITSTATUS(std::system((std::string(CUBEFRONT_MAP_COMPILER) + " --bogus 2>/dev/null").c_str())), 2);
  fs::remove(out.string() + ".err");
#else
  GTEST_SKIP() << "the map compiler is not part of this build";
#endif
}
