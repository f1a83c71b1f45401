/*
 * Plays the start of three levels from saved progress and checks which map supplies the board.
 * Each case stores its progress, builds the scene, checks the map shown in the menu, then starts
 * the level and compares the built board and the banner with names from a separately loaded
 * WorldLibrary.
 */
#include <gtest/gtest.h>

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "maps/world_bit_map.hpp"
#include "maps/world_library.hpp"
#include "meta/ui_manager.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/text.hpp"
#include "support/game_fixture.hpp"
#include "support/trace_reader.hpp"

namespace {
class WorldCampaignTest : public GameSceneTest {};
}  // namespace

// The whole scene with the game's own country map and world maps, past the basic list.
TEST_F(WorldCampaignTest, PastTheBasicMapsTheCountryMapAndThenTheWorldMapsArePlayed) {
  WorldLibrary content;
  ASSERT_TRUE(content.Load());
  // For a country level the board and the banner carry the same name. For a world level the board
  // is named after the country and the banner after the world map holding it.
  struct Case {
    int countryIndex;
    const char* kind;
    std::string board, banner;
  } cases[] = {
      {0, "country", content.countryMap.countries[0].name, content.countryMap.countries[0].name},
      {2, "country", content.countryMap.countries[2].name, content.countryMap.countries[2].name},
      {1000, "world", content.worldMaps[0].countries[0].map.nameCountry, content.worldMaps[0].name},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind + std::to_string(c.countryIndex));
    engine.UnloadScene();
    PlayerPrefs::DeleteAll();
    // Drops events left from the previous case, so the single level_setup expected below is this
    // build's own.
    Trace::TakeCaptured();
    PlayerPrefs::SetInt("levelGame", 22);
    PlayerPrefs::SetInt("Bitmap_Basic_Level", 1000);
    // Indices 0 and 2 pick those entries of the country map; 1000 leads to the first country of
    // the first world map.
    PlayerPrefs::SetInt("CountryIndex", c.countryIndex);
    Build({{"timerType", "noTimer"}});
    ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
    CanonDiceGame* cdg = gm()->canonDiceGame;
    const bool world = std::string(c.kind) == "world";
    // Just one of the two maps is active: the country map or the first world map.
    EXPECT_EQ(cdg->pixelArt->USAmap->activeSelf(), !world);
    // Must hold before the array is indexed below, hence an assertion that ends the test.
    ASSERT_EQ(cdg->worldBitMapArray.size(), content.worldMaps.size());
    EXPECT_EQ(cdg->worldBitMapArray[0]->gameObject()->activeSelf(), world);
    auto setups = TraceReader::Events(Trace::TakeCaptured(), "level_setup");
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_EQ(setups[0]["kind"], c.kind);
    EXPECT_TRUE(cdg->listCube.empty());  // built at the start tap

    gm()->OnClick_StartGame();
    ASSERT_TRUE(RunUntil([&] { return cdg->phaseGame == CanonDiceGame::PhaseGame::Dice; }, 60 * 8));
    const auto built = TraceReader::Last(Trace::TakeCaptured(), "board_built");
    EXPECT_EQ(built["map"], c.board);
    // A matching name alone would also pass for a nearly empty board.
    EXPECT_GT(built["cubes"].get<int>(), 100);
    EXPECT_EQ(gm()->nameLevelText->text, c.banner);
    if (world) {
      EXPECT_FALSE(cdg->worldBitMapArray[0]->transform()->GetChild(1)->gameObject()->activeSelf());
    }
  }
}
