#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "meta/data_manager.hpp"
#include "support/game_fixture.hpp"

class PilotEconomyTest : public GameSceneTest {};

// The pilot plays, leads on from every end screen and spends its coins; every change of the
// balance is traced, so the traced changes add up to the stored balance.
TEST_F(PilotEconomyTest, ThePilotEarnsSpendsAndPlaysOnThroughTheEndScreens) {
  Trace::TakeCaptured();
  GameRunStats::levelsDecided = 0;
  GameSetup setup;
  setup.autoplay = true;
  engine.LoadScene([setup](Scene& s) { BuildGameScene(s, setup); });
  ASSERT_TRUE(RunUntil([] { return GameRunStats::levelsDecided >= 4; }, 60 * 240));

  int64_t sum = 0, earned = 0;
  int upgrades = 0, screens = 0;
  std::istringstream in(Trace::TakeCaptured());
  std::string line;
  while (std::getline(in, line)) {
    auto e = nlohmann::json::parse(line, nullptr, false);
    if (e.is_discarded()) continue;
    if (e["event"] == "screen") ++screens;
    if (e["event"] != "coins") continue;
    const int64_t delta = e["delta"];
    sum += delta;
    earned += delta > 0 ? delta : 0;
    upgrades += e["reason"].get<std::string>().rfind("upgrade_", 0) == 0 ? 1 : 0;
  }
  EXPECT_GT(earned, 0);
  EXPECT_GE(upgrades, 1);
  EXPECT_EQ(sum, DataManager::Coin());
  // Menu, in-game and an end screen for each decided level at least.
  EXPECT_GE(screens, 3 * 3);
}
