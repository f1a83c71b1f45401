/*
 * Tests how a level's map is chosen and turned into a board. Small generated grids give countable
 * cells, walls and owners; one test uses the real map content. SetUpMap or OnRefresh picks the
 * map, StartGenerate begins the build, and the tests then advance frames until it is done before
 * they look at cubes, walls, players or trace events.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "board/cube_skin_trigger.hpp"
#include "board/pool_wall.hpp"
#include "board/wall.hpp"
#include "maps/map_library.hpp"
#include "platform/app/trace.hpp"
#include "platform/core/log.hpp"
#include "../board/board_fixture.hpp"
#include "support/trace_reader.hpp"

namespace {
// A w x h board of ordinary cells `spacing` apart, with its walls and the given stands.
CountryBitMap GridMap(int w, int h, float spacing, std::vector<Vector3> stands, float yaw = 0.0f) {
  // Cells are listed row by row, so the cell in column j of row i has index i * w + j. In a grid 5
  // wide, index 11 is column 1 of row 2.
  CountryBitMap map;
  map.nameCountry = "grid";
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j) map.listCube.push_back({j * spacing, CountryBitMap::kCodeOrdinary, i * spacing});
  // Walls run along the two z edges only, which makes 2 * w of them: 10 for a grid 5 wide.
  for (int j = 0; j < w; ++j) {
    map.listWall.push_back({j * spacing, 0, -spacing});
    map.listWall.push_back({j * spacing, 0, h * spacing});
  }
  for (const Vector3& s : stands) map.listPlayer.push_back({s, 0.0f});
  map.offsetCamera.localEulerAngles = Vector3(60.0f, yaw, 0.0f);
  return map;
}
}  // namespace

class BoardBuildingTest : public BoardTest {
 protected:
  // Runs even when an assertion ends a test early, so trace capture does not leak into the next
  // test.
  ~BoardBuildingTest() override { Trace::CaptureForTests(false); }

  // Builds the board of a basic map and runs the board start to its end.
  void BuildBasic(const CountryBitMap& map, int players) {
    Build(1, 0);
    // The game receives a pointer to the map, so the copy must live in the fixture and not in a
    // temporary of the caller.
    maps = {map};
    cdg->bitmap_nonwo = {&maps[0]};
    // Set by hand because this helper skips SetUpMap, which would otherwise choose the kind of
    // level.
    cdg->isBitmapLevel = true;
    Trace::CaptureForTests(true);
    // Throws away events captured so far, leaving only those of the board start.
    Trace::TakeCaptured();
    cdg->StartGenerate();
    Frames(60);
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(static_cast<int>(cdg->listPlayer.size()), players);
  }

  // Owns the maps that the game points to; growing it after the pointers were taken would
  // invalidate them.
  std::vector<CountryBitMap> maps;
};

// Each case sets the level and the stored indices, then checks which kind of map SetUpMap picks.
// Of the levels tried, those ending in 5, 7 or 9 take a pixel-hidden map while the switch is on
// and one is left, and those ending in 0 or 4 take a basic one. A bonus level keeps its bonus map
// in any case.
TEST_F(BoardBuildingTest, MapChoiceFollowsTheLevelAndTheStoredIndices) {
  struct Case {
    const char* name;
    int level;
    int basicIndex;
    int pixelIndex;
    bool pixelSwitch;
    bool bitmap, pixelHidden, clearWorld;
    bool bonusLevel = false;
  } cases[] = {
      {"fresh store", 0, 0, 0, true, true, false, false},
      {"level 4", 4, 1, 0, true, true, false, false},
      {"level 5", 5, 1, 0, true, false, true, false},
      {"level 7 with pixel maps left", 7, 1, 0, true, false, true, false},
      {"level 9", 9, 1, 1, true, false, true, false},
      {"level 7 with the switch off", 7, 1, 0, false, true, false, false},
      {"level 7 with the pixel maps used up", 7, 1, 2, true, true, false, false},
      {"level 10", 10, 1, 0, true, true, false, false},
      {"level 14", 14, 1, 0, true, true, false, false},
      {"level 15", 15, 1, 0, true, false, true, false},
      {"level 19", 19, 1, 1, true, false, true, false},
      {"level 20", 20, 1, 0, true, true, false, false},
      {"basic maps used up, nothing after them", 12, 5, 0, true, true, false, true},
      // The set-up that first clears everything keeps a pixel-hidden or bonus level's own map.
      {"pixel-hidden level as everything is cleared", 15, 5, 1, true, false, true, true},
      {"bonus level once everything is cleared", 12, 5, 0, true, false, false, true, true},
  };
  // An index equal to the size of its list means used up: 5 for the basic maps, 2 for the pixel
  // maps. The vectors stay outside the loop because the game stores pointers to their elements.
  std::vector<CountryBitMap> basic(5, GridMap(2, 2, 1, {})), rect(2, GridMap(3, 2, 1, {})), pixel(2, GridMap(2, 2, 1, {})),
      bonus(1, GridMap(2, 2, 1, {}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a new scene and an empty store, so no index or flag carries over from
    // the previous one.
    engine.UnloadScene();
    PlayerPrefs::DeleteAll();
    Build(c.level, 0);
    for (auto& m : basic) cdg->bitmap_nonwo.push_back(&m);
    for (auto& m : rect) cdg->bitmap_HinhChuNhatLevelBasic.push_back(&m);
    for (auto& m : pixel) cdg->bitmap_PixelHidden.push_back(&m);
    cdg->bitmap_bonus = {&bonus[0]};
    settings->isPixelHiddenLevel = c.pixelSwitch;
    // The indices must be stored before SetUpMap, which chooses the map from them.
    PlayerPrefs::SetInt("Bitmap_Basic_Level", c.basicIndex);
    PlayerPrefs::SetInt("Bitmap_PixelHidden_Level", c.pixelIndex);
    cdg->isBonusLevel = c.bonusLevel;
    cdg->SetUpMap();
    EXPECT_EQ(cdg->isBitmapLevel, c.bitmap);
    EXPECT_EQ(cdg->isPixelHiddenLevel, c.pixelHidden);
    EXPECT_EQ(cdg->isBonusLevel, c.bonusLevel);
    EXPECT_EQ(cdg->isClearWorldBitMap, c.clearWorld);
    EXPECT_EQ(PlayerPrefs::GetInt("ClearAllLevel"), c.clearWorld ? 1 : 0);
    // Framing and name follow the one map the board is built from.
    const CountryBitMap* expected = c.bonusLevel    ? &bonus[0]
                                    : c.pixelHidden ? &pixel[c.pixelIndex]
                                    : c.clearWorld  ? &basic[cdg->BitMapVuongIndex]
                                                    : &basic[c.basicIndex];
    // Maps of one list have equal content, so only their addresses tell which was chosen. Once
    // everything is cleared the stored index 5 has no map, and the game's own BitMapVuongIndex
    // says which basic map is played.
    EXPECT_EQ(cdg->LevelMap(), expected);
    EXPECT_EQ(cdg->GetOffsetCameraMap(), &expected->offsetCamera);
    // Only a basic map shows its name; pixel-hidden and bonus levels leave it empty.
    EXPECT_EQ(cdg->nameCountry, c.bitmap ? expected->nameCountry : "");
  }

  // Above level 67 the rectangle list takes over from its first map.
  engine.UnloadScene();
  PlayerPrefs::DeleteAll();
  Build(70, 0);
  for (auto& m : basic) cdg->bitmap_nonwo.push_back(&m);
  for (auto& m : rect) cdg->bitmap_HinhChuNhatLevelBasic.push_back(&m);
  // Index 3 would lie past the two rectangle maps, so set-up must store 0 again when it swaps the
  // lists.
  PlayerPrefs::SetInt("Bitmap_Basic_Level", 3);
  cdg->SetUpMap();
  EXPECT_EQ(PlayerPrefs::GetInt("Bitmap_Basic_Level"), 0);
  EXPECT_EQ(cdg->bitmap_nonwo, cdg->bitmap_HinhChuNhatLevelBasic);
  EXPECT_EQ(cdg->GetOffsetCameraMap(), &rect[0].offsetCamera);
}

// Rows lie at z 0 to 4. The two stands at z -3 and 7 average to 2, so rows 0 and 1 give player 0
// its 10 cubes and rows 2 to 4 give player 1 its 15.
TEST_F(BoardBuildingTest, ATwoPlayerBoardIsBuiltSplitAndReported) {
  // Stands average to z = 2: the middle row goes to player 1.
  BuildBasic(GridMap(5, 5, 1.0f, {{2, 0, -3}, {2, 0, 7}}), 2);
  ASSERT_EQ(cdg->listCube.size(), 25u);
  EXPECT_EQ(cdg->listWall.size(), 10u);
  for (Cube* c : cdg->listCube) {
    const float z = c->transform()->position().z;
    EXPECT_EQ(c->NumberID, z >= 2.0f ? 1 : 0) << "cube at z " << z;
    EXPECT_EQ(c->transform()->parent(), cdg->mapObject->transform());
  }
  EXPECT_EQ(cannons[0]->listCube.size(), 10u);
  EXPECT_EQ(cannons[1]->listCube.size(), 15u);
  EXPECT_FALSE(cannons[2]->gameObject()->activeSelf());  // no stand for it on this map
  EXPECT_FALSE(cannons[3]->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(cdg->ScaleRatio, 1.0f);
  EXPECT_EQ(cdg->phaseGame, CanonDiceGame::PhaseGame::Dice);

  // Four fronts of 6, 6, 6 and 7 cells; the second and fourth walk their part backwards.
  const auto& P = maps[0].listCube;
  // Shows the build order against the map order. The second front covers cells 6 to 11 backwards,
  // so the cube at index 6 comes from cell 11; both have x 1, and only z, 2 against 1, tells them
  // apart. The last front covers 18 to 24 backwards and ends on cell 18.
  auto at = [&](size_t i) { return cdg->listCube[i]->transform()->position(); };
  EXPECT_FLOAT_EQ(at(0).x, P[0].x);
  EXPECT_FLOAT_EQ(at(6).x, P[11].x);
  EXPECT_FLOAT_EQ(at(6).z, P[11].z);
  EXPECT_FLOAT_EQ(at(12).x, P[12].x);
  EXPECT_FLOAT_EQ(at(18).z, P[24].z);
  EXPECT_FLOAT_EQ(at(24).x, P[18].x);

  nlohmann::json built = TraceReader::Last(Trace::TakeCaptured(), "board_built");
  ASSERT_TRUE(built.is_object());
  EXPECT_EQ(built["cubes"], 25);
  EXPECT_EQ(built["walls"], 10);
  EXPECT_EQ(built["players"], 2);
  // Cube counts per player, in the order of the player numbers.
  EXPECT_EQ(built["owners"], nlohmann::json::array({10, 15}));
}

// The ratio follows the distance between cells: 1.5 here, 1 in the test above. Cubes and walls
// both take it as their scale.
TEST_F(BoardBuildingTest, SpacingScalesCubesAndWalls) {
  BuildBasic(GridMap(4, 3, 1.5f, {{2, 0, -4}, {2, 0, 8}}), 2);
  EXPECT_FLOAT_EQ(cdg->ScaleRatio, 1.5f);
  EXPECT_FLOAT_EQ(cdg->distanceBetweenCube, 1.5f);
  EXPECT_FLOAT_EQ(cdg->listCube[0]->transform()->localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(cdg->listWall[0]->transform()->localScale().x, 1.5f);
}

TEST_F(BoardBuildingTest, FourPlayersOnATurnedBoardDealTheQuadrants) {
  // Stands around the centre (2, 2); the camera looks from +x.
  CountryBitMap map = GridMap(5, 5, 1.0f, {{-2, 0, -2}, {-2, 0, 6}, {6, 0, 6}, {6, 0, -2}}, 270.0f);
  BuildBasic(map, 4);
  // The camera yaw of 270 degrees is what marks the board as turned.
  ASSERT_TRUE(cdg->isMap90);
  auto owner = [&](float x, float z) {
    for (Cube* c : cdg->listCube)
      if (c->transform()->position().x == x && c->transform()->position().z == z) return c->NumberID;
    // -2 means that no cube lies at that spot, which differs from every owner expected below.
    // Exact comparison works because the coordinates are small whole numbers.
    return -2;
  };
  // The owner is not the index of the nearest stand in the map's list: the corner at (0, 0) is
  // nearest to stand 0 but goes to player 1, and the corner at (4, 0) is nearest to stand 3 but
  // goes to player 0.
  EXPECT_EQ(owner(0, 0), 1);  // x and z below the centre
  EXPECT_EQ(owner(4, 0), 0);
  EXPECT_EQ(owner(0, 4), 2);
  EXPECT_EQ(owner(4, 4), 3);
}

TEST_F(BoardBuildingTest, TheOutlineMarksCellsWithoutFourExactNeighbours) {
  Build();
  // The listed cells have y 500 and the queries y 1, so height plays no part. Cell (0, 0) has all
  // four neighbours, while (1, 0) has only the one at (0, 0). The neighbour of (5, 5) at z 4.001
  // is off by 0.001 and does not count.
  cdg->cobePosArray = {{0, 500, 0}, {1, 500, 0}, {-1, 500, 0}, {0, 500, 1}, {0, 500, -1}, {5, 500, 5},
                       {6, 500, 5}, {4, 500, 5}, {5, 500, 6}, {5, 500, 4.001f}};
  EXPECT_FALSE(cdg->IsActubeCubeOutLine({0, 1, 0}, 1.0f));
  EXPECT_TRUE(cdg->IsActubeCubeOutLine({1, 1, 0}, 1.0f));
  EXPECT_TRUE(cdg->IsActubeCubeOutLine({5, 1, 5}, 1.0f));  // one neighbour a hair off
}

TEST_F(BoardBuildingTest, ABonusLevelPastTheEndOfItsListPlaysARandomBonusMap) {
  Build(3, 0);
  maps = {GridMap(2, 2, 1, {{0, 0, -3}, {0, 0, 5}}), GridMap(3, 3, 1, {{0, 0, -3}, {0, 0, 5}})};
  for (auto& m : maps) {
    // Every cell is marked as part of the picture, which is why all cubes are expected in
    // listCubeTruePixel.
    m.listIsPixelCube.assign(m.listCube.size(), true);
    m.listColor.assign(m.listCube.size(), Color::FromBytes(10, 200, 30));
    cdg->bitmap_bonus.push_back(&m);
  }
  // Index 9 lies far past the two bonus maps.
  PlayerPrefs::SetInt("BitmapBonusIndex", 9);
  cdg->isBonusLevel = true;
  cdg->StartGenerate();
  Frames(60);
  ASSERT_NE(cdg->bitmap123, nullptr);
  // The map is picked at random, so the cube count, 4 or 9, is compared with the map the game
  // reports.
  EXPECT_EQ(cdg->listCube.size(), cdg->bitmap123->listCube.size());
  EXPECT_EQ(cdg->listCubeTruePixel.size(), cdg->listCube.size());
  // The whole picture belongs to player 1, although the map has two stands.
  for (Cube* c : cdg->listCube) EXPECT_EQ(c->NumberID, 1);
}

TEST_F(BoardBuildingTest, TheSkinSweepNumbersCubesInFourByFourBlocks) {
  Build();
  CubeSkinTrigger* sweep = pieces.cubeSkinTrigger;
  // Six triggers stand side by side, one unit apart, from x -3 to 2. The cubes of the row get the
  // same x positions, so each trigger meets exactly one of them.
  sweep->triggers.resize(6);
  // A row of six cubes across the sweep, and one the sweep never reaches.
  std::vector<Cube*> row;
  for (int i = 0; i < 6; ++i) row.push_back(NewCube({static_cast<float>(i - 3), 500, 0}));
  Cube* aside = NewCube({20, 500, 0});
  aside->SkinTypeID = 0;
  sweep->Active(1.0f, Vector3(0, 0, 0), Vec3::forward);
  EXPECT_FLOAT_EQ(sweep->triggers[0]->localPosition().x, -3.0f);
  EXPECT_FLOAT_EQ(sweep->triggers[5]->localPosition().x, 2.0f);
  // Runs the sweep to its last step, with two spare frames for it to start and switch itself off.
  Frames(CubeSkinTrigger::kSteps + 2);
  // The row sits five steps back: step 4, base number 0.
  const int expected[6] = {0, 1, 2, 3, 0, 1};
  // Numbers repeat every four columns, so the fifth and sixth cubes start again at 0 and 1.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(row[i]->SkinTypeID, expected[i]) << i;
  EXPECT_EQ(aside->SkinTypeID, 0);
  EXPECT_FALSE(sweep->gameObject()->activeSelf());
}

TEST_F(BoardBuildingTest, TheFirstBasicMapOfTheContentBuildsEveryCellAndTheNextSetUpClearsIt) {
  MapLibrary library;
  library.Load();
  ASSERT_FALSE(library.bitmap_nonwo.empty());
  Build(0, 0);
  BoardPrefabs::AssignMapLists(*cdg, library);
  // Chooses the map for the level; the lists must be assigned before this, and the board is built
  // only by StartGenerate.
  cdg->OnRefresh();
  ASSERT_TRUE(cdg->isBitmapLevel);
  const CountryBitMap& first = library.bitmap_nonwo[0];
  EXPECT_EQ(cdg->nameCountry, first.nameCountry);
  cdg->StartGenerate();
  Frames(60);
  ASSERT_EQ(cdg->listCube.size(), first.listCube.size());
  ASSERT_EQ(cdg->listPlayer.size(), first.listPlayer.size());
  size_t owned = 0;
  for (Player* p : cdg->listPlayer) {
    EXPECT_FALSE(p->listCube.empty());
    owned += p->listCube.size();
  }
  // The players' cubes must add up to the number of cells, so a cell left without an owner shows
  // up as a smaller sum.
  EXPECT_EQ(owned, first.listCube.size());
  EXPECT_EQ(cdg->listWall.size(), first.listWall.size());

  // Copied because the refresh empties the list. The pointers stay usable afterwards, since the
  // cubes go back to their pool and are not destroyed.
  std::vector<Cube*> built = cdg->listCube;
  cdg->OnRefresh();
  EXPECT_TRUE(cdg->listCube.empty());
  EXPECT_TRUE(cdg->listWall.empty());
  for (Cube* c : built) {
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_EQ(c->transform()->parent(), pieces.poolCube->parentTransform());
  }
}

// When the intended map cannot be used, basic map 3 is played, and map 0 if 3 has no cells either.
// Each case checks the map played, the stored bonus state and the reason given in the log.
TEST_F(BoardBuildingTest, ALevelWhoseBoardCannotBeBuiltPlaysABasicMapAndSaysWhy) {
  struct Case {
    const char* name;
    bool bonusLevel;
    bool bonusMaps;
    int basicIndex;
    int emptyBasic;  // index of a basic map without cells, or -1
    int played;      // index of the basic map played, or -1 for none at all
    const char* why;
  } cases[] = {
      {"a bonus level without bonus maps", true, false, 0, -1, 3, "there is no bonus map"},
      {"a basic map without cells", false, true, 1, 1, 3, "its basic map is missing or has no cells"},
      {"the square without cells as well", false, true, 3, 3, 0, "its basic map is missing or has no cells"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.UnloadScene();
    PlayerPrefs::DeleteAll();
    std::vector<std::string> lines;
    // The sink writes into a local list, so the previous one is put back before the assertions
    // below, which could leave the test early.
    Log::Sink previous = Log::SetSink([&](Log::Level, std::string_view m) { lines.emplace_back(m); });
    Build(1, 0);
    std::vector<CountryBitMap> basic(5, GridMap(3, 3, 1, {{1, 0, -3}, {1, 0, 5}}));
    // Separate names let the log line show which of the otherwise equal maps was played.
    for (size_t i = 0; i < basic.size(); ++i) basic[i].nameCountry = "basic " + std::to_string(i);
    if (c.emptyBasic >= 0) basic[c.emptyBasic].listCube.clear();
    CountryBitMap picture = GridMap(2, 2, 1, {{0, 0, -3}, {0, 0, 5}});
    for (auto& m : basic) cdg->bitmap_nonwo.push_back(&m);
    if (c.bonusMaps) cdg->bitmap_bonus = {&picture};
    PlayerPrefs::SetInt("Bitmap_Basic_Level", c.basicIndex);
    PlayerPrefs::SetInt("IsBonusLevel", c.bonusLevel ? 3 : 1);
    cdg->isBonusLevel = c.bonusLevel;
    cdg->SetUpMap();
    cdg->StartGenerate();
    Frames(60);
    Log::SetSink(previous);

    ASSERT_TRUE(cdg->isBitmapLevel);
    EXPECT_FALSE(cdg->isBonusLevel);
    EXPECT_EQ(cdg->LevelMap(), &basic[c.played]);
    EXPECT_EQ(cdg->nameCountry, basic[c.played].nameCountry);
    EXPECT_EQ(cdg->listCube.size(), basic[c.played].listCube.size());
    EXPECT_EQ(cdg->listPlayer.size(), 2u);
    // A bonus level that cannot be had counts as had, so the next ones come round again.
    EXPECT_EQ(PlayerPrefs::GetInt("IsBonusLevel"), c.bonusLevel ? 0 : 1);
    // Exactly one line is logged, holding both the reason and the quoted name of the map played
    // instead.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"" + basic[c.played].nameCountry + "\""), std::string::npos) << lines[0];
  }
}
