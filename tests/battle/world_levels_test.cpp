/*
 * Checks how stored progress picks the next map, either a country on one large map or a country
 * bitmap inside a world map, and how boards are built and wins shown there. The fixture makes a
 * small map library, writes the progress indices to the preferences and runs OnRefresh, which
 * reads them, corrects bad ones and shows the chosen map. Countries come first, then the worlds in
 * order, and after the last world everything counts as cleared.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "board/cube.hpp"
#include "maps/country.hpp"
#include "maps/world_bit_map.hpp"
#include "maps/world_library.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "platform/app/trace.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "scene/world_prefabs.hpp"
#include "../board/board_fixture.hpp"
#include "support/trace_reader.hpp"

namespace {

// A square board of side cells at (x0, z0), two stands across it.
FixMap Square(float x0, float z0, int side) {
  // Cells run from x0 to x0 + side - 1, and likewise in z. Square(20, 0, 4) puts its stands at
  // (22, 0, -3) and (22, 0, 6), turned 0 and 180 degrees.
  FixMap b;
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) b.listPositionCube.push_back({x0 + j, CountryBitMap::kCodeOrdinary, z0 + i});
  b.listPlayer = {{{x0 + side / 2.0f, 0, z0 - 3}, 0.0f}, {{x0 + side / 2.0f, 0, z0 + side + 2}, 180.0f}};
  return b;
}

// Three countries (the first with two islands) and two world maps of 2 and 3 country bitmaps.
WorldLibrary SmallWorlds() {
  WorldLibrary lib;
  lib.countryMap.name = "Testland";
  const char* names[] = {"Alder", "Birch", "Cedar"};
  for (int i = 0; i < 3; ++i) {
    CountryRecord c;
    c.name = names[i];
    c.tileSize = 2.0f;
    for (int p = 0; p < (i == 0 ? 3 : 1); ++p) c.pieces.push_back({Vector2(20.0f * i + 6.0f * p, 0.0f)});
    // Countries lie 20 apart and boards are 4 wide, so a cube's x tells which country it belongs
    // to.
    c.board = Square(20.0f * i, 0.0f, 4);
    c.offsetCamera.localPosition = Vector3(20.0f * i + 2.0f, 12.0f, -8.0f);
    c.offsetCamera.localEulerAngles = Vector3(60.0f, 0.0f, 0.0f);
    lib.countryMap.countries.push_back(std::move(c));
  }
  for (int w = 0; w < 2; ++w) {
    WorldMapRecord world;
    world.name = w == 0 ? "Pairlands" : "Triplands";
    // World 0 gets two country bitmaps and world 1 three. Bitmap i has 3 + i cubes and a camera
    // height of 10 + i, so the middle one of Triplands is known by its 4 cubes and height 11.
    for (int i = 0; i < 2 + w; ++i) {
      WorldCountryRecord c;
      c.map.nameCountry = world.name + std::to_string(i);
      for (int k = 0; k < 3 + i; ++k) c.map.listCube.push_back({static_cast<float>(k), CountryBitMap::kCodeOrdinary, 0.0f});
      c.map.listPlayer = {{{1, 0, -3}, 0.0f}, {{1, 0, 3}, 180.0f}};
      c.map.offsetCamera.localPosition = Vector3(1.0f, 10.0f + i, -6.0f);
      c.map.offsetCamera.localEulerAngles = Vector3(60.0f, 0.0f, 0.0f);
      c.at = Vector2(5.0f * i, 0.0f);
      c.mask = {"#"};
      world.countries.push_back(std::move(c));
    }
    lib.worldMaps.push_back(std::move(world));
  }
  return lib;
}

}  // namespace

class WorldLevelsTest : public BoardTest {
 protected:
  // The sink writes into logged through this, so the destructor has to put the previous sink back
  // before the members go.
  WorldLevelsTest() { previous = Log::SetSink([this](Log::Level, std::string_view m) { logged.emplace_back(m); }); }
  ~WorldLevelsTest() override {
    Log::SetSink(previous);
    Trace::CaptureForTests(false);
  }

  // A campaign past its four basic maps, with the small country map and world maps.
  void BuildWorlds(int countryIndex, int worldIndex, int inWorldIndex) {
    engine.UnloadScene();
    // Preferences outlive the scene, so values from the case before must be wiped. The log is
    // emptied too, so that a complaint belongs to this case.
    PlayerPrefs::DeleteAll();
    logged.clear();
    Build(30, 0);
    cdg->pixelArt = S().CreateGameObject("PixelArt")->AddComponent<PixelArt>();
    // The battle receives pointers into basicMaps, so that vector must not change size afterwards.
    for (CountryBitMap& m : basicMaps) cdg->bitmap_nonwo.push_back(&m);
    WorldPrefabs::BuildWorlds(S(), *cdg, library, nullptr);
    // Level 4 is past the basic maps at indices 0 to 3. All four values must be stored before
    // OnRefresh, which reads them to choose the map.
    PlayerPrefs::SetInt("Bitmap_Basic_Level", 4);
    PlayerPrefs::SetInt("CountryIndex", countryIndex);
    PlayerPrefs::SetInt("WorldCountryBitMapIndex", worldIndex);
    PlayerPrefs::SetInt("CountryBitMapIndex", inWorldIndex);
    cdg->OnRefresh();
  }
  bool Logged(const std::string& what) const {
    for (const std::string& m : logged)
      if (m.find(what) != std::string::npos) return true;
    return false;
  }
  // A country counts as won when its first child shares the material m_country[1]; the pointers
  // are compared, not the colours.
  bool Won(Country* c) const {
    return static_cast<MeshRenderer*>(c->transform()->GetChild(0)->gameObject()->GetComponent<Renderer>())
               ->sharedMaterial == cdg->m_country[1];
  }

  WorldLibrary library = SmallWorlds();
  std::vector<CountryBitMap> basicMaps = std::vector<CountryBitMap>(4, [] {
    CountryBitMap m;
    m.nameCountry = "basic";
    m.listCube = {{0, 500, 0}, {1, 500, 0}};
    m.listPlayer = {{{0, 0, -3}, 0.0f}, {{0, 0, 3}, 180.0f}};
    return m;
  }());
  Log::Sink previous;
  std::vector<std::string> logged;
};

TEST_F(WorldLevelsTest, StoredProgressChoosesTheCountryOrWorldMapForAnyValue) {
  enum Kind { kCountry, kWorld, kCleared };
  struct Case {
    const char* name;
    int countryIndex, worldIndex, inWorldIndex;
    Kind kind;
    int current;  // the country, or the world map
    // What the preferences hold after OnRefresh. Index 99 in world 0, which has 2 bitmaps, moves
    // on to world 1, bitmap 0; the same overflow in the last world stores world 2, which means
    // cleared. Negative world or bitmap indices become 0.
    int storedWorld, storedInWorld;
    // Null means the stored values were acceptable, and then nothing at all may be logged.
    const char* complaint;
  } cases[] = {
      {"fresh country map", 0, 0, 0, kCountry, 0, 0, 0, nullptr},
      {"third country", 2, 0, 0, kCountry, 2, 0, 0, nullptr},
      {"negative country index", -7, 0, 0, kCountry, 0, 0, 0, "\"CountryIndex\" was -7"},
      {"every country won", 3, 0, 0, kWorld, 0, 0, 0, nullptr},
      {"country index at the int limit", INT_MAX, 0, 1, kWorld, 0, 0, 1, nullptr},
      {"last bitmap of the second world", 3, 1, 2, kWorld, 1, 1, 2, nullptr},
      {"bitmap index past its world", 3, 0, 99, kWorld, 1, 1, 0, "past the 2 country bitmaps"},
      {"negative bitmap index", 3, 1, -1, kWorld, 1, 1, 0, "\"CountryBitMapIndex\" was -1"},
      {"negative world index", 3, INT_MIN, 0, kWorld, 0, 0, 0, "was -2147483648"},
      {"world index past the last", 3, 2, 0, kCleared, -1, 2, 0, nullptr},
      {"bitmap index at the int limit in the last world", 3, 1, INT_MAX, kCleared, -1, 2, 0, "past the 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildWorlds(c.countryIndex, c.worldIndex, c.inWorldIndex);
    EXPECT_EQ(cdg->isUSAmap, c.kind == kCountry);
    EXPECT_EQ(cdg->isWorldBitmap, c.kind == kWorld);
    EXPECT_EQ(cdg->isBitmapLevel, c.kind == kCleared);
    EXPECT_EQ(cdg->isClearWorldBitMap, c.kind == kCleared);
    EXPECT_EQ(PlayerPrefs::GetInt("ClearAllLevel"), c.kind == kCleared ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt("WorldCountryBitMapIndex"), c.storedWorld);
    EXPECT_EQ(PlayerPrefs::GetInt("CountryBitMapIndex"), c.storedInWorld);
    if (c.complaint) {
      EXPECT_TRUE(Logged(c.complaint)) << c.complaint;
    } else {
      // The message reads logged[0] only when the check fails, and then the list is not empty.
      EXPECT_TRUE(logged.empty()) << logged[0];
    }
    EXPECT_EQ(cdg->pixelArt->USAmap->activeSelf(), c.kind == kCountry);

    // Clamped to the three countries, so INT_MAX expects all of them coloured and -7 none.
    const int won = std::max(0, std::min(PlayerPrefs::GetInt("CountryIndex"), 3));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Won(cdg->country[i]), i < won) << "country " << i;
    if (c.kind == kCountry) {
      EXPECT_EQ(cdg->currentCountry, cdg->country[c.current]);
      EXPECT_EQ(cdg->nameCountry, library.countryMap.countries[c.current].name);
    }
    for (int w = 0; w < 2; ++w) {
      WorldBitMap* world = cdg->worldBitMapArray[w];
      const bool shown = c.kind == kWorld && w == c.current;
      EXPECT_EQ(world->gameObject()->activeSelf(), shown) << "world " << w;
      // Child 1 is the world's overview, which shows only for the chosen world.
      EXPECT_EQ(world->transform()->GetChild(1)->gameObject()->activeSelf(), shown) << "world " << w;
    }
    if (c.kind == kWorld) {
      WorldBitMap* world = cdg->worldBitMapArray[c.current];
      EXPECT_EQ(cdg->currentWorldBitmap, world);
      EXPECT_EQ(world->currentCountryBitMap, &library.worldMaps[c.current].countries[c.storedInWorld].map);
      // Bitmaps before the current one take colour 1 and the rest colour 0: at index 2 of
      // Triplands, the first two differ from the third.
      for (size_t i = 0; i < world->spr_countryBitMapArray.size(); ++i)
        EXPECT_EQ(world->spr_countryBitMapArray[i]->color,
                  cdg->colorWorldCountryBitMap[static_cast<int>(i) < c.storedInWorld ? 1 : 0]);
      EXPECT_EQ(cdg->nameCountry, library.worldMaps[c.current].name);
    }
  }
}

TEST_F(WorldLevelsTest, LevellingUpAdvancesTheWorldIndicesOnlyOnAWorldMapLevelAndAChallengeShowsNoMap) {
  struct Case {
    const char* name;
    int countryIndex, worldIndex, inWorldIndex;
    // After the last bitmap of a world the index restarts at 0 in the next one. World 1, bitmap 2
    // becomes world 2, bitmap 0, although only worlds 0 and 1 exist; the next OnRefresh turns that
    // into the cleared state.
    int storedWorld, storedInWorld;
  } cases[] = {
      {"first bitmap of three", 3, 1, 0, 1, 1},
      {"last bitmap of three: the next world", 3, 1, 2, 2, 0},
      {"last bitmap of two", 3, 0, 1, 1, 0},
      {"a country-map level leaves them", 1, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildWorlds(c.countryIndex, c.worldIndex, c.inWorldIndex);
    cdg->WorldBitMap_LevelUp();
    EXPECT_EQ(PlayerPrefs::GetInt("WorldCountryBitMapIndex"), c.storedWorld);
    EXPECT_EQ(PlayerPrefs::GetInt("CountryBitMapIndex"), c.storedInWorld);
  }
  // A challenge level after a country-map level or a world-map level shows neither map.
  for (int countryIndex : {1, 3}) {
    BuildWorlds(countryIndex, 0, 0);
    // Country index 1 has set up a country-map level and 3 a world-map level; both maps must be
    // hidden in either case.
    cdg->RefreshAllMapLevel();
    EXPECT_FALSE(cdg->pixelArt->USAmap->activeSelf());
    EXPECT_FALSE(cdg->worldBitMapArray[0]->gameObject()->activeSelf());
  }
  // Past the last world the next set-up clears everything.
  BuildWorlds(3, 1, 2);
  cdg->WorldBitMap_LevelUp();
  cdg->OnRefresh();
  EXPECT_EQ(PlayerPrefs::GetInt("ClearAllLevel"), 1);
  EXPECT_TRUE(cdg->isBitmapLevel);
}

TEST_F(WorldLevelsTest, ACountryBoardStandsOnItsCountryAndItsWinColoursIt) {
  BuildWorlds(1, 0, 0);
  Trace::CaptureForTests(true);
  Trace::TakeCaptured();
  cdg->StartGenerate();
  Frames(60);
  EXPECT_TRUE(cdg->listCube.empty());  // the camera is still flying there
  // Building waits for the camera flight, so the cubes appear between 60 and 180 frames after
  // StartGenerate.
  Frames(120);
  const FixMap& board = library.countryMap.countries[1].board;
  ASSERT_EQ(cdg->listCube.size(), board.listPositionCube.size());
  EXPECT_EQ(cdg->listPlayer.size(), 2u);
  const Vector3 stand = cdg->listPlayer[0]->transform()->position();
  EXPECT_FLOAT_EQ(stand.x, board.listPlayer[0].position.x);
  EXPECT_FLOAT_EQ(stand.z, board.listPlayer[0].position.z);
  EXPECT_NEAR(Vec3::Distance(cdg->offsetCamera->position(), Vector3(22.0f, 12.0f, -8.0f)), 0.0f, 1e-3f);
  for (Cube* cube : cdg->listCube) {
    const Vector3 p = cube->transform()->position();
    EXPECT_TRUE(p.x >= 20.0f && p.x <= 23.0f && p.z >= 0.0f && p.z <= 3.0f);
  }
  const nlohmann::json built = TraceReader::Last(Trace::TakeCaptured(), "board_built");
  ASSERT_TRUE(built.is_object());
  EXPECT_EQ(built["map"], "Birch");
  EXPECT_EQ(cdg->nameCountry, "Birch");

  // Checked before the win too, so the colour is known to come from it. Country 2 then shows that
  // the next one is left alone.
  EXPECT_FALSE(Won(cdg->country[1]));
  cdg->Win_Func();
  Frames(30);
  EXPECT_TRUE(Won(cdg->country[1]));
  EXPECT_FALSE(Won(cdg->country[2]));
}

TEST_F(WorldLevelsTest, AWorldBoardHidesTheOverviewAndSnapsToItsCountryBitmap) {
  BuildWorlds(3, 1, 1);
  WorldBitMap* world = cdg->worldBitMapArray[1];
  cdg->StartGenerate();
  // No frame has run yet: the overview is hidden and the camera jumps within StartGenerate itself,
  // unlike the flight to a country board.
  EXPECT_FALSE(world->transform()->GetChild(1)->gameObject()->activeSelf());
  EXPECT_TRUE(world->gameObject()->activeSelf());
  EXPECT_NEAR(Vec3::Distance(cdg->offsetCamera->localPosition(), Vector3(1.0f, 11.0f, -6.0f)), 0.0f, 1e-4f);
  Frames(60);
  EXPECT_EQ(cdg->listCube.size(), library.worldMaps[1].countries[1].map.listCube.size());
  EXPECT_EQ(cdg->listPlayer.size(), 2u);
  // The name is the world's, not the bitmap's own Triplands1.
  EXPECT_EQ(cdg->nameCountry, "Triplands");
  EXPECT_FALSE(cdg->isMap90);
}
