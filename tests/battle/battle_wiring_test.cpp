/*
 * Checks that the wiring check names the missing piece. The test takes pieces away from a complete
 * battle and compares the exact message each time, with an empty string meaning that the check
 * passed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "players/plus_map.hpp"
#include "scene/battle_wiring.hpp"
#include "../board/board_fixture.hpp"

using BattleWiringTest = BoardTest;

namespace {
// The message of the wiring check, or "" when it passed.
std::string Missing(const CanonDiceGame& cdg) {
  // Only the logic error of the check is turned into text; another exception would fail the test.
  try {
    CheckBattleWiring(cdg);
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST_F(BattleWiringTest, ABattleBuiltWithoutWhatItsPiecesAreHandedFailsByName) {
  Build();
  EXPECT_EQ(Missing(*cdg), "the battle was built without the plus map");
  cdg->plusMap = S().CreateGameObject("PlusMap")->AddComponent<PlusMap>();
  EXPECT_EQ(Missing(*cdg), "");

  auto looks = cdg->boardLooks;
  cdg->boardLooks = nullptr;
  EXPECT_EQ(Missing(*cdg), "the battle was built without the board's looks");
  cdg->boardLooks = looks;

  // One marker and one frame colour short of the cannons.
  cdg->numberOnFloorArray.pop_back();
  EXPECT_EQ(Missing(*cdg), "the battle was built without a floor number marker per cannon");
  // Removing a cannon makes the counts match again, so the requirement is relative to the cannons.
  cdg->listCannon.pop_back();
  EXPECT_EQ(Missing(*cdg), "");
  cdg->colorFrameBullet.resize(2);
  EXPECT_EQ(Missing(*cdg), "the battle was built without a frame colour per cannon");
  cdg->listCannon.clear();
  EXPECT_EQ(Missing(*cdg), "the battle was built without the cannons");
}
