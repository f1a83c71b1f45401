/*
 * Checks the map records that pass between the compiler and the game. Damaged records written by
 * hand show what the library skips and how it reports it, and a trip through JSON text shows that
 * no field changes. The shipped sources are then compiled and measured against what the board
 * builder and the game rely on. The last test loads from the library's default location, so the
 * compiled lists must already be there when it runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "maps/map_compiler.hpp"
#include "maps/map_library.hpp"
#include "platform/core/log.hpp"

namespace fs = std::filesystem;

namespace {

// Gives a test an empty content root and catches the log while it runs. The helpers take paths
// relative to that root, in the layout the library expects: maps, then the list, then the record.
class MapLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("cubefront-library-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    // The sink captures this fixture, so it must not outlive it: the sink returned here is kept
    // and put back in TearDown.
    previous = Log::SetSink([this](Log::Level, std::string_view m) { logged.emplace_back(m); });
  }
  void TearDown() override {
    Log::SetSink(previous);
    fs::remove_all(root);
  }
  void Write(const fs::path& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }
  fs::path root;
  Log::Sink previous;
  std::vector<std::string> logged;
};

// A small record the library accepts: two neighbouring cells, one wall and two stands facing each
// other across the board. Tests take it and damage one thing, so the error they look for can have
// only that cause.
std::string GoodRecord(const std::string& name) {
  CountryBitMap m;
  m.nameCountry = name;
  m.listCube = {{0, 500, 0}, {1, 500, 0}};
  m.listWall = {{-1, 0, 0}};
  m.listPlayer = {{{0.5f, 0, -3}, 0}, {{0.5f, 0, 3}, 180}};
  return m.ToJson().dump();
}

}  // namespace

// The library only collects its problems; the scene reports them once.
TEST_F(MapLibraryTest, BrokenOrUnusableRecordsAreNamedByFileAndSkipped) {
  // The good records are the first and the last of seven names, so the library has to carry on
  // past five failures to reach "b".
  Write("maps/basic/index.json", R"({"maps": ["a", "truncated", "absent", "no_cells", "wrong_type", "../x", "b"]})");
  Write("maps/basic/a.json", GoodRecord("A"));
  Write("maps/basic/b.json", GoodRecord("B"));
  // Forty characters end inside the record, before its closing brace, so parsing must fail.
  Write("maps/basic/truncated.json", GoodRecord("T").substr(0, 40));
  nlohmann::json empty = nlohmann::json::parse(GoodRecord("E"));
  empty["listCube"] = nlohmann::json::array();
  Write("maps/basic/no_cells.json", empty.dump());
  nlohmann::json wrong = nlohmann::json::parse(GoodRecord("W"));
  // Still valid JSON, but a wall that is a string instead of a position. The error has to name the
  // field and the index of the bad entry.
  wrong["listWall"][0] = "north";
  Write("maps/basic/wrong_type.json", wrong.dump());

  MapLibrary lib;
  // False means that some problem was met, not that nothing was loaded: the good records are there
  // all the same.
  EXPECT_FALSE(lib.Load(root.string()));
  ASSERT_EQ(lib.bitmap_nonwo.size(), 2u);
  EXPECT_EQ(lib.bitmap_nonwo[0].nameCountry, "A");
  EXPECT_EQ(lib.bitmap_nonwo[1].nameCountry, "B");
  // The streamed text is evaluated only when the check fails, and then logged has an entry, so
  // front() is valid.
  EXPECT_TRUE(logged.empty()) << "logged: " << logged.front();
  auto said = [&](const std::string& what) {
    for (const std::string& e : lib.errors)
      if (e.find(what) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(said("truncated.json: not valid JSON"));
  EXPECT_TRUE(said("absent.json: cannot open"));
  EXPECT_TRUE(said("no_cells.json: the map has no cells"));
  EXPECT_TRUE(said("wrong_type.json: \"listWall\"[0]"));
  EXPECT_TRUE(said("\"../x\" is not a record name"));
  // The lists that were never compiled are reported and left empty.
  EXPECT_TRUE(said("maps/rectangle/index.json"));
  EXPECT_TRUE(lib.bitmap_HinhChuNhatLevelBasic.empty());
  // No country list is not an error: that list is optional.
  EXPECT_FALSE(said("maps/country"));
}

TEST_F(MapLibraryTest, RecordsSurviveAWriteAndReadUnchanged) {
  CountryBitMap m;
  m.nameCountry = "Round trip";
  m.listCube = {{0, 100, 0}, {1, 100, 0}, {0, 100, 1}};
  // Two equal walls on purpose: duplicates must survive, neither merged nor dropped.
  m.listWall = {{-1, 0, 0}, {-1, 0, 0}};
  // One colour has alpha 0, so alpha must be stored too. The last one does not fit whole bytes
  // (0.25 x 255 is 63.75), so a record that kept colours as bytes would fail the exact comparison
  // below.
  m.listColor = {Color::FromBytes(1, 2, 3), Color::FromBytes(200, 100, 50, 0), Color(0.25f, 0.5f, 0.75f, 1)};
  m.listIsPixelCube = {true, false, true};
  m.offsetCamera = {{1.5f, 30, -12.25f}, {60, 270, 0}};
  m.listPlayer = {{{1, 0, -3}, 0}, {{-3, 0, 1}, 90}, {{4, 0, 1}, 270}};
  CountryBitMap back;
  std::string error;
  // Dumped to text and parsed again, not handed over as a JSON object, so the way numbers are
  // printed is tested as well.
  ASSERT_TRUE(back.FromJson(nlohmann::json::parse(m.ToJson().dump()), error)) << error;
  EXPECT_EQ(back.nameCountry, m.nameCountry);
  EXPECT_EQ(back.listCube, m.listCube);
  EXPECT_EQ(back.listWall, m.listWall);
  EXPECT_EQ(back.listColor, m.listColor);
  EXPECT_EQ(back.listIsPixelCube, m.listIsPixelCube);
  EXPECT_EQ(back.offsetCamera.localPosition, m.offsetCamera.localPosition);
  EXPECT_EQ(back.offsetCamera.localEulerAngles, m.offsetCamera.localEulerAngles);
  ASSERT_EQ(back.listPlayer.size(), 3u);
  EXPECT_EQ(back.listPlayer[1].position, m.listPlayer[1].position);
  EXPECT_EQ(back.listPlayer[2].yaw, 270.0f);

  // The fixed map is a separate type with its own field names and its own conversion, so it needs
  // its own trip. Its two cells have different heights, 10 and 4000, which must be kept per cell.
  FixMap f;
  f.listPositionCube = {{0, 10, 0}, {1, 4000, 0}};
  f.listPositionWall = {{2, 0, 0}};
  f.listPlayer = m.listPlayer;
  FixMap fb;
  ASSERT_TRUE(fb.FromJson(nlohmann::json::parse(f.ToJson().dump()), error)) << error;
  EXPECT_EQ(fb.listPositionCube, f.listPositionCube);
  EXPECT_EQ(fb.listPositionWall, f.listPositionWall);
  EXPECT_EQ(fb.listPlayer.size(), 3u);
}

// The shipped content: every source of every list builds, and each list holds what the game
// expects of it.
TEST(MapContentTest, EveryShippedMapBuildsAndEveryListIsFilled) {
  const std::string mapsRoot = std::string(CUBEFRONT_TEST_FIXTURES) + "/../../content/maps";
  auto reports = MapCompiler::CompileAll(mapsRoot, "");
  // Holds pointers into reports, so that vector must not be changed or moved while the map is in
  // use.
  std::map<std::string, const MapCompiler::ListReport*> byName;
  for (const auto& r : reports) {
    // ADD_FAILURE does not stop the test, so one run names all the broken sources.
    for (const std::string& e : r.errors) ADD_FAILURE() << e;
    byName[r.list] = &r;
  }
  struct Want {
    const char* list;
    MapCompiler::Mode mode;
    // A lower bound, so maps can be added to a list without touching this test.
    size_t atLeast;
  };
  const Want wants[] = {{MapLibrary::kBasic, MapCompiler::Mode::Basic, 12},
                        {MapLibrary::kBasicReduced, MapCompiler::Mode::Basic, 4},
                        {MapLibrary::kRectangle, MapCompiler::Mode::Basic, 1},
                        {MapLibrary::kPixelHidden, MapCompiler::Mode::PixelHidden, 10},
                        {MapLibrary::kBonus, MapCompiler::Mode::Bonus, 5}};
  for (const Want& w : wants) {
    // Must come before the lookup below: operator[] would insert a null pointer for a missing
    // list, and it would be dereferenced.
    ASSERT_TRUE(byName.count(w.list)) << w.list;
    const auto& r = *byName[w.list];
    EXPECT_EQ(r.mode, w.mode) << w.list;
    EXPECT_GE(r.records.size(), w.atLeast) << w.list;
    for (const CountryBitMap& m : r.records) {
      EXPECT_EQ(m.Validate(), "") << m.sourceFile;
      EXPECT_FALSE(m.nameCountry.empty()) << m.sourceFile;
      // The board builder takes its spacing from the first cell's nearest neighbour.
      float nearest = 12.0f;
      // Starts at 1, because the first cell's distance to itself is 0 and would always win. With a
      // single cell nearest stays at 12 and the check below fails, so a shipped map needs at least
      // two cells.
      for (size_t i = 1; i < m.listCube.size(); ++i) nearest = std::min(nearest, Vec3::Distance(m.listCube[0], m.listCube[i]));
      EXPECT_FLOAT_EQ(nearest, 1.0f) << m.sourceFile;
      // A pixel-hidden build walls by the distance of its first two cells.
      if (w.mode == MapCompiler::Mode::PixelHidden && m.listCube.size() > 1) {
        EXPECT_FLOAT_EQ(Vec3::Distance(m.listCube[0], m.listCube[1]), 1.0f) << m.sourceFile;
      }
    }
  }
  // Basic map 3 is the square played once everything is cleared, in both basic lists.
  for (const char* list : {MapLibrary::kBasic, MapLibrary::kBasicReduced}) {
    // Fatal, because record 3 is read next. Both names were found in the loop above, so the
    // pointers are not null.
    ASSERT_GE(byName[list]->records.size(), 4u);
    const CountryBitMap& square = byName[list]->records[3];
    // The bounds start inside out, low at 1e9 and high at -1e9, so the first cell replaces both.
    Vector3 lo(1e9f), hi(-1e9f);
    for (const Vector3& c : square.listCube) lo = glm::min(lo, c), hi = glm::max(hi, c);
    EXPECT_EQ(hi.x - lo.x, hi.z - lo.z) << square.sourceFile;
    // Cells are one unit apart, so the width is the span plus one: a span of 4 is 5 cells a side,
    // and 25 are expected. Equal sides alone would also accept a square with holes.
    EXPECT_EQ(square.listCube.size(), static_cast<size_t>((hi.x - lo.x + 1) * (hi.z - lo.z + 1))) << square.sourceFile;
  }
}

TEST(MapContentTest, TheBuildTreeHoldsTheCompiledListsTheGameLoads) {
  MapLibrary lib;
  // The guard is needed because the text is built when Load fails, and reading front() of an empty
  // error list would be undefined.
  EXPECT_TRUE(lib.Load()) << (lib.errors.empty() ? "" : lib.errors.front());
  EXPECT_GE(lib.bitmap_nonwo.size(), 12u);
  EXPECT_GE(lib.bitmap_PixelHidden.size(), 10u);
  EXPECT_GE(lib.bitmap_bonus.size(), 5u);
  EXPECT_FALSE(lib.bitmap_HinhChuNhatLevelBasic.empty());
  EXPECT_FALSE(lib.bitmap_remove4LevelBasic.empty());
}
