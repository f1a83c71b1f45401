/*
 * Tests countries and world maps from two ends. The scene tests fill a WorldLibrary in memory,
 * build game objects from it and check materials, colours and visibility, with no file involved.
 * The compiler tests write JSON sources, compile them and load the outcome through the same
 * library type, with no scene involved. That type is where the halves meet: what the compiler
 * writes must load into what the scene builder takes. A last test loads the shipped content from
 * the default location.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "battle/canon_dice_game.hpp"
#include "maps/country.hpp"
#include "maps/world_bit_map.hpp"
#include "maps/world_compiler.hpp"
#include "maps/world_library.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "scene/world_prefabs.hpp"
#include "support/scene_fixture.hpp"

namespace fs = std::filesystem;

namespace {

// A country of the given pieces, each one tile, with a 2 x 2 board and two stands.
CountryRecord MakeCountry(const std::string& name, int pieces) {
  CountryRecord c;
  c.name = name;
  c.tileSize = 2.0f;
  // Pieces lie 10 units apart with tiles of size 2, so they never touch: three pieces stand at x
  // 0, 10 and 20.
  for (int i = 0; i < pieces; ++i) c.pieces.push_back({Vector2(10.0f * i, 0.0f)});
  c.board.listPositionCube = {{0, 500, 0}, {1, 500, 0}, {0, 500, 1}, {1, 500, 1}};
  c.board.listPlayer = {{{0.5f, 0, -3}, 0.0f}, {{0.5f, 0, 4}, 180.0f}};
  return c;
}

// Names its countries by index, "Threefold 0", "Threefold 1" and so on, and places them 6 units
// apart. The distinct places let a test tell which picture the marker is on.
WorldMapRecord MakeWorld(const std::string& name, int countries) {
  WorldMapRecord w;
  w.name = name;
  for (int i = 0; i < countries; ++i) {
    WorldCountryRecord c;
    c.map.nameCountry = name + " " + std::to_string(i);
    c.map.listCube = {{0, 500, 0}, {1, 500, 0}};
    c.map.listPlayer = {{{0, 0, -3}, 0.0f}, {{0, 0, 3}, 180.0f}};
    c.at = Vector2(6.0f * i, 2.0f);
    // Three of the four mask cells are filled.
    c.mask = {"##", "#."};
    w.countries.push_back(std::move(c));
  }
  return w;
}

class WorldMapsTest : public SceneTest {
 protected:
  void BuildWith(WorldLibrary lib) {
    // Stored in the fixture before anything is built, because the built objects keep pointers into
    // the records. A library local to the test would leave them dangling.
    library = std::move(lib);
    cdg = scene().CreateGameObject("CanonDiceGame")->AddComponent<CanonDiceGame>();
    // The pixel art is attached before BuildWorlds runs, as the built country map is later read
    // through it.
    cdg->pixelArt = scene().CreateGameObject("PixelArt")->AddComponent<PixelArt>();
    WorldPrefabs::BuildWorlds(scene(), *cdg, library, nullptr);
  }
  WorldLibrary library;
  CanonDiceGame* cdg = nullptr;
};

}  // namespace

TEST_F(WorldMapsTest, ACountrySwitchesItsMainPieceAndEveryExtraPieceTogether) {
  WorldLibrary lib;
  lib.countryMap.name = "Testland";
  lib.countryMap.countries = {MakeCountry("Isles", 3), MakeCountry("Plain", 1)};
  BuildWith(std::move(lib));
  ASSERT_EQ(cdg->country.size(), 2u);
  Country* isles = cdg->country[0];
  // Three pieces make one main renderer and two extra ones.
  ASSERT_EQ(isles->extraCountry.size(), 2u);
  EXPECT_EQ(isles->gameObject()->name, "Country_Isles");
  // The cast is unchecked and holds only because country pieces are drawn by mesh renderers.
  // Comparing the shared material shows which of the two country materials is in use.
  auto look = [](Renderer* r) { return static_cast<MeshRenderer*>(r)->sharedMaterial; };

  // Goes there, back and there again, so a switch that works only once, or only in one direction,
  // is caught.
  for (bool done : {true, false, true}) {
    isles->UpdateDone(done);
    EXPECT_EQ(isles->IsDone, done);
    ASSERT_NE(isles->rend, nullptr);
    EXPECT_EQ(look(isles->rend), cdg->m_country[done ? 1 : 0]);
    for (Renderer* r : isles->extraCountry) EXPECT_EQ(look(r), cdg->m_country[done ? 1 : 0]);
  }
  // The other country keeps its own look.
  EXPECT_EQ(look(cdg->country[1]->transform()->GetChild(0)->gameObject()->GetComponent<Renderer>()), cdg->m_country[0]);
  EXPECT_EQ(cdg->pixelArt->USAmap->name, "Testland");
}

TEST_F(WorldMapsTest, TheOverviewColoursThePicturesBeforeTheIndexAndPutsTheMarkerOnIt) {
  WorldLibrary lib;
  lib.worldMaps = {MakeWorld("Threefold", 3)};
  BuildWith(std::move(lib));
  ASSERT_EQ(cdg->worldBitMapArray.size(), 1u);
  WorldBitMap* world = cdg->worldBitMapArray[0];
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    // Called three times on the same world. The sizes checked next must stay at 3, so a call may
    // not add its pictures to those of the call before.
    world->ActiveCountryBitMap(index);
    ASSERT_EQ(world->countryBitMapArray.size(), 3u);
    ASSERT_EQ(world->spr_countryBitMapArray.size(), 3u);
    EXPECT_EQ(world->currentCountryBitMapIndex, index);
    // Compares addresses: the world must point at the library's own record, not at a copy.
    EXPECT_EQ(world->currentCountryBitMap, &library.worldMaps[0].countries[index].map);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(world->spr_countryBitMapArray[i]->color, cdg->colorWorldCountryBitMap[i < index ? 1 : 0]) << i;
    // For index 2, pictures 0 and 1 have the second colour, picture 2 still has the first, and the
    // marker stands on picture 2. World positions go through transform arithmetic, hence the small
    // tolerance instead of equality.
    const Vector3 marker = world->pointTarget->transform()->position();
    const Vector3 picture = world->spr_countryBitMapArray[index]->transform()->position();
    EXPECT_NEAR(Vec3::Distance(marker, picture), 0.0f, 1e-4f);
  }
  world->SetActiveWorldCountryBitmap(true);
  // Despite the name, true leaves the map showing and false takes it away, as the checks around
  // this show.
  world->HideWorldMap(true);
  // activeInHierarchy is true only if the parents are active as well, so this proves the child is
  // really visible. After hiding, activeSelf shows that the child itself was switched off, while
  // the world object stays on.
  EXPECT_TRUE(world->transform()->GetChild(1)->gameObject()->activeInHierarchy());
  world->HideWorldMap(false);
  EXPECT_FALSE(world->transform()->GetChild(1)->gameObject()->activeSelf());
  EXPECT_TRUE(world->gameObject()->activeSelf());
}

// The compiler, from sources on disk to records the library reads back.
class WorldCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("cubefront-worlds-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }
  // Sources go below src, so the compiler can write to out beside them under the same root.
  void Write(const fs::path& rel, const nlohmann::json& j) {
    fs::create_directories((root / "src" / rel).parent_path());
    std::ofstream(root / "src" / rel) << j.dump();
  }
  // A board of 4 x 3 green cells, which is where the 12 cells and the three "####" mask rows
  // expected later come from.
  static nlohmann::json Blob(const std::string& name) {
    return {{"nameCountry", name}, {"players", 2}, {"palette", {{".", "none"}, {"g", "green"}}},
            {"rows", {"gggg", "gggg", "gggg"}}};
  }
  bool Mentions(const std::vector<std::string>& errors, const std::string& what) {
    for (const std::string& e : errors)
      if (e.find(what) != std::string::npos) return true;
    return false;
  }
  fs::path root;
};

TEST_F(WorldCompilerTest, LettersBecomeCountriesWithIslandsAndBrokenSourcesAreLeftOutByName) {
  Write("list.json", {{"countryMap", "land"}, {"worlds", {"north", "broken", "empty"}}});
  // Letter a fills a 2 x 2 block and, after an empty row, one pixel at the lower left. Letter b
  // has five joined pixels and one at the lower right that touches them only at a corner. Two
  // pieces are expected for each, so a diagonal contact does not join pixels. Letter x belongs to
  // no country, and c has a country but no pixel.
  Write("country/land.json",
        {{"name", "Land"},
         {"cellsPerPixel", 2},
         {"rows", {"aa.bb", "aa.bb", "...b.", "a.x.b"}},
         {"countries",
          {{{"key", "a"}, {"name", "Alder"}, {"players", 2}},
           {{"key", "b"}, {"name", "Birch"}, {"players", 3}},
           {{"key", "c"}, {"name", "Cedar"}, {"players", 2}},
           {{"key", "d"}, {"name", "Bad_Name"}, {"players", 2}}}}});
  Write("north/world.json", {{"name", "North"},
                             {"countries", {{{"map", "one"}, {"at", {0, 0}}}, {{"map", "two"}, {"at", {5, 0}}},
                                            {{"map", "gone"}, {"at", {9, 0}}}}}});
  Write("north/one.json", Blob("One"));
  Write("north/two.json", Blob("Two"));
  // Valid JSON of the wrong kind, an array instead of an object, so it gets past the parser and
  // must be caught afterwards.
  Write("broken/world.json", nlohmann::json::array());
  // Its only country has no source, so the whole world is left out. North has the same missing map
  // but keeps its other two.
  Write("empty/world.json", {{"name", "Empty"}, {"countries", {{{"map", "gone"}, {"at", {0, 0}}}}}});

  const auto report = WorldCompiler::CompileAll((root / "src").string(), (root / "out").string());
  ASSERT_TRUE(report.countryMap);
  const auto& land = *report.countryMap;
  ASSERT_EQ(land.countries.size(), 2u);
  EXPECT_EQ(land.countries[0].name, "Alder");
  // Alder: a 2 x 2 main piece and a one-pixel island; its board is the main piece only.
  ASSERT_EQ(land.countries[0].pieces.size(), 2u);
  EXPECT_EQ(land.countries[0].pieces[0].size(), 4u);
  // Two cells per pixel split a pixel into 2 x 2 cells, so the four pixels of the main piece give
  // 16. The island adds none.
  EXPECT_EQ(land.countries[0].board.listPositionCube.size(), 16u);
  EXPECT_EQ(land.countries[0].board.listPlayer.size(), 2u);
  EXPECT_FALSE(land.countries[0].board.listPositionWall.empty());
  EXPECT_EQ(land.countries[1].pieces.size(), 2u);
  EXPECT_EQ(land.countries[1].board.listPlayer.size(), 3u);
  EXPECT_TRUE(Mentions(report.errors, "\"Cedar\" ('c'): the letter is nowhere"));
  EXPECT_TRUE(Mentions(report.errors, "\"Bad_Name\""));
  EXPECT_TRUE(Mentions(report.errors, "the letter 'x'"));

  ASSERT_EQ(report.worlds.size(), 1u);
  // worldNames runs parallel to worlds and holds the folder name from the list, not the display
  // name "North".
  EXPECT_EQ(report.worldNames[0], "north");
  ASSERT_EQ(report.worlds[0].countries.size(), 2u);
  EXPECT_EQ(report.worlds[0].countries[1].map.nameCountry, "Two");
  EXPECT_EQ(report.worlds[0].countries[0].mask, (std::vector<std::string>{"####", "####", "####"}));
  // The expected path is put together with fs::path, so the separator matches the platform's.
  EXPECT_TRUE(Mentions(report.errors, (fs::path("north") / "gone.json").string()));
  EXPECT_TRUE(Mentions(report.errors, (fs::path("broken") / "world.json").string()));
  EXPECT_TRUE(Mentions(report.errors, (fs::path("empty") / "world.json").string() + ": no country bitmap"));

  // What was written reads back whole.
  fs::create_directories(root / "gen");
  // The library looks in a worlds folder below its root, while the compiler wrote straight into
  // the folder it was given. The parent has to exist before the rename.
  fs::rename(root / "out", root / "gen" / "worlds");
  WorldLibrary lib;
  EXPECT_TRUE(lib.Load((root / "gen").string())) << (lib.errors.empty() ? "" : lib.errors[0]);
  EXPECT_EQ(lib.countryMap.countries.size(), 2u);
  ASSERT_EQ(lib.worldMaps.size(), 1u);
  EXPECT_EQ(lib.worldMaps[0].countries[0].map.listCube.size(), 12u);

  // A damaged record is left out with its file named; the rest still loads.
  std::ofstream(root / "gen" / "worlds" / "north.json") << "{\"name\": \"North\", \"countries\": 3}";
  // The same library object is loaded a second time. An empty worldMaps and exactly one error show
  // that Load starts afresh and does not add to the earlier result.
  EXPECT_FALSE(lib.Load((root / "gen").string()));
  EXPECT_TRUE(lib.worldMaps.empty());
  EXPECT_EQ(lib.countryMap.countries.size(), 2u);
  ASSERT_EQ(lib.errors.size(), 1u);
  EXPECT_NE(lib.errors[0].find("north.json"), std::string::npos);
}

// Numbers are checked at full width: 4294967299 would wrap to 3 and be taken.
TEST_F(WorldCompilerTest, CellsPerPixelAndCannonCountsOutsideTheirRangesAreRefused) {
  struct Case {
    nlohmann::json cellsPerPixel, players;
    const char* refusedFor;  // nullptr: the country is built
  } cases[] = {
      {1, 2, nullptr},
      {4, 4, nullptr},
      {0, 2, "\"cellsPerPixel\" must be 1 to 4"},
      {5, 2, "\"cellsPerPixel\" must be 1 to 4"},
      {4294967299LL, 2, "\"cellsPerPixel\" must be 1 to 4"},
      {2, 1, "\"players\" must be 2 to 4"},
      {2, 5, "\"players\" must be 2 to 4"},
      {2, 4294967299LL, "\"players\" must be 2 to 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cellsPerPixel << " cells per pixel, " << c.players << " players");
    Write("country/land.json", {{"name", "Land"},
                                {"cellsPerPixel", c.cellsPerPixel},
                                {"rows", {"aa", "aa"}},
                                {"countries", {{{"key", "a"}, {"name", "Alder"}, {"players", c.players}}}}});
    std::vector<std::string> errors;
    // The country map is compiled directly from its file, so no list.json is written.
    const auto land = WorldCompiler::CompileCountryMap((root / "src" / "country" / "land.json").string(), errors);
    if (!c.refusedFor) {
      ASSERT_TRUE(land) << (errors.empty() ? "" : errors[0]);
      ASSERT_EQ(land->countries.size(), 1u);
      EXPECT_EQ(land->countries[0].board.listPlayer.size(), c.players.get<size_t>());
    } else {
      // A refusal may take either form: no map at all, or a map without the country. Both are
      // accepted here, as long as the reason is reported.
      EXPECT_FALSE(land && !land->countries.empty()) << "the country was built";
      ASSERT_FALSE(errors.empty());
      EXPECT_NE(errors[0].find(c.refusedFor), std::string::npos) << errors[0];
    }
  }
}

TEST(WorldContentTest, TheGameShipsACountryMapOfTenAndWorldMapsOfThreeToSix) {
  WorldLibrary lib;
  ASSERT_TRUE(lib.Load()) << lib.errors[0];
  EXPECT_GE(lib.countryMap.countries.size(), 10u);
  int withIslands = 0;
  // More than one piece means a main piece with islands. This counts countries, not islands: one
  // with five pieces still adds 1.
  for (const CountryRecord& c : lib.countryMap.countries) withIslands += c.pieces.size() > 1 ? 1 : 0;
  EXPECT_GE(withIslands, 2);
  ASSERT_GE(lib.worldMaps.size(), 3u);
  for (const WorldMapRecord& w : lib.worldMaps) {
    EXPECT_GE(w.countries.size(), 3u) << w.name;
    EXPECT_LE(w.countries.size(), 6u) << w.name;
  }
}
