#include <gtest/gtest.h>

#include "meta/data_manager.hpp"
#include "support/game_fixture.hpp"
#include "support/trace_reader.hpp"

class PilotEconomyTest : public GameSceneTest {};

// The pilot plays, leads on from every end screen and spends its coins; every change of the
// balance is traced, so the traced changes add up to the stored balance.
TEST_F(PilotEconomyTest, ThePilotEarnsSpendsAndPlaysOnThroughTheEndScreens) {
  Trace::TakeCaptured();
  GameSetup setup;
  setup.autoplay = true;
  engine.LoadScene([setup](Scene& s) { BuildGameScene(s, setup); });
  std::string log;
  // Four levels, with the pixel-art bonus after each win and the videos the pilot watches.
  ASSERT_TRUE(RunUntil([&] { return TraceReader::Count(log += Trace::TakeCaptured(), "level_end") >= 4; }, 60 * 360));
  // Past the fourth end screen too.
  ASSERT_TRUE(RunUntil([&] { return TraceReader::Count(log += Trace::TakeCaptured(), "level_setup") >= 5; }, 60 * 30));

  int64_t sum = 0, earned = 0;
  int upgrades = 0;
  const int screens = TraceReader::Count(log, "screen");
  for (const auto& e : TraceReader::Events(log, "coins")) {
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
