#include <gtest/gtest.h>

#include <set>

#include "game/game_manager.hpp"
#include "battle/canon_dice_game.hpp"
#include "meta/data_manager.hpp"
#include "support/game_fixture.hpp"
#include "support/trace_reader.hpp"

class AdvertPilotTest : public GameSceneTest {};

// The pilot plays an untimed level (so the 30-second interstitial runs), watches some videos to
// the end and closes others early; the game never stalls on an advert, and every coin the videos
// pay is traced, so the traced changes add up to the stored balance.
TEST_F(AdvertPilotTest, ThePilotWatchesAndClosesAdvertsAndTheCoinsStillAddUp) {
  GameSetup setup;
  setup.autoplay = true;
  setup.switches = {{"timerType", "noTimer"}};
  engine.LoadScene([setup](Scene& s) { BuildGameScene(s, setup); });
  std::string log;
  std::set<std::string> seen;
  auto collect = [&](const char* wanted) {
    const std::string chunk = Trace::TakeCaptured();
    log += chunk;
    for (const auto& e : TraceReader::Events(chunk, "ad"))
      seen.insert(e["kind"].get<std::string>() + " " + e["result"].get<std::string>());
    return seen.count(wanted) > 0;
  };
  ASSERT_TRUE(RunUntil([&] { return collect("interstitial watched"); }, 60 * 60 * 3));
  // Untimed levels can drag on: this one is ended as its timer would end it, and the rest are
  // played on the timed levels the game normally has.
  GameManager::Instance->timerType = GameManager::TimerType::_60s;
  if (!GameManager::Instance->isComplete) GameManager::Instance->canonDiceGame->TimeOut_CheckWhoWin();
  for (const char* wanted : {"rewarded rewarded", "rewarded closed_early"})
    ASSERT_TRUE(RunUntil([&] { return collect(wanted); }, 60 * 60 * 20)) << wanted;
  // And the game goes on past them: another level is set up.
  const int setups = TraceReader::Count(log, "level_setup");
  ASSERT_TRUE(RunUntil([&] { return TraceReader::Count(log += Trace::TakeCaptured(), "level_setup") > setups; },
                       60 * 60 * 5));

  int64_t sum = 0;
  for (const auto& e : TraceReader::Events(log, "coins")) sum += e["delta"].get<int64_t>();
  EXPECT_EQ(sum, DataManager::Coin());
}
