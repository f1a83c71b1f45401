#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "battle/canon_dice_game.hpp"
#include "board/cube.hpp"
#include "game/developer_keys.hpp"
#include "game/game_manager.hpp"
#include "game/setting_game.hpp"
#include "maps/map_library.hpp"
#include "maps/world_library.hpp"
#include "meta/data_manager.hpp"
#include "meta/fail_note.hpp"
#include "meta/gift_ui.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "services/velmora_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/store/player_prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "players/bullet.hpp"
#include "players/player.hpp"
#include "services/rv_button_skip_level.hpp"
#include "support/game_fixture.hpp"
#include "support/trace_reader.hpp"

class GameFlowTest : public GameSceneTest {
 protected:
  /// The game built, its main menu up, START and on until the board is built; log collects the
  /// trace from the start.
  CanonDiceGame* BuildAndStartLevelUntilTheBoardIsBuilt(std::string& log) {
    Trace::TakeCaptured();
    Build();
    if (!RunUntil([&] { return MenuReady(); })) return nullptr;
    gm()->OnClick_StartGame();
    CanonDiceGame* cdg = gm()->canonDiceGame;
    const bool built = RunUntil([&] {
      log += Trace::TakeCaptured();
      return cdg->listPlayer.size() >= 2 && !TraceReader::Events(log, "board_built").empty();
    });
    return built ? cdg : nullptr;
  }
  std::string FailNoteText() {
    const FailNote* note = UIManager::Instance->FailUI->GetComponentInChildren<FailNote>(true);
    return note && note->text ? note->text->text : "";
  }
};

TEST_F(GameFlowTest, LevelSetUpDecidesTheKindAndTheCaption) {
  struct Case {
    int levelGame, isBonusLevel, fakeIndex;
    bool challengeSwitch;
    const char* kind;
    const char* caption;
  } cases[] = {
      {4, 0, 0, true, "challenge", "Level 5"},
      {4, 0, 0, false, "basic", "Level 5"},
      {2, 2, 0, true, "basic", "Level 3"},
      {2, 3, 0, true, "bonus", "Bonus Level"},
      // A count above 3 (a damaged file) is a bonus level too, so the cadence recovers.
      {2, 4, 0, true, "bonus", "Bonus Level"},
      {2, 2147483647, 0, true, "bonus", "Bonus Level"},
      {10, 0, 2, true, "basic", "Level 9"},
      {0, 0, 0, true, "basic", "Level 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "levelGame " << c.levelGame << " bonus " << c.isBonusLevel);
    engine.UnloadScene();
    PlayerPrefs::DeleteAll();
    Trace::TakeCaptured();
    PlayerPrefs::SetInt("levelGame", c.levelGame);
    PlayerPrefs::SetInt("IsBonusLevel", c.isBonusLevel);
    PlayerPrefs::SetInt("LevelFakeIndexx", c.fakeIndex);
    Build({{"isChallengeLevel", c.challengeSwitch ? "true" : "false"}});
    Frames(90);
    auto setups = TraceReader::Events(Trace::TakeCaptured(), "level_setup");
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_EQ(setups[0]["kind"], c.kind);
    EXPECT_EQ(setups[0]["caption"], c.caption);
    EXPECT_EQ(gm()->levelText->text, c.caption);
    bool challenge = std::string(c.kind) == "challenge";
    EXPECT_EQ(gm()->isChallengeGame, challenge);
    if (challenge) {
      EXPECT_FLOAT_EQ(gm()->canonDiceGame->ScaleRatio, 1.15f);
      EXPECT_FALSE(gm()->levelBar->activeSelf());
    }
    EXPECT_EQ(gm()->shareBar->activeSelf(), !challenge) << "nothing to share on a challenge level";
    EXPECT_EQ(gm()->canonDiceGame->isBonusLevel, std::string(c.kind) == "bonus");
    if (std::string(c.kind) == "bonus") {
      gm()->Fail();
      Frames(2);
      EXPECT_EQ(PlayerPrefs::GetInt("IsBonusLevel"), 0);
    }
  }
}

TEST_F(GameFlowTest, StartTapsDuringLoadingAndRepeatedTapsDoNotReopenTheLevel) {
  Build();
  ASSERT_TRUE(RunUntil([&] { return gm() && gm()->isLoadingMap; }));
  // The scene is still loading its map here, so this tap must be dropped and not remembered; the
  // level opens only on the tap made once the menu is ready.
  gm()->OnClick_StartGame();
  EXPECT_FALSE(gm()->isShowInGameUI);
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  gm()->OnClick_StartGame();
  EXPECT_TRUE(gm()->isShowInGameUI);
  EXPECT_FALSE(gm()->isShopping);
  EXPECT_TRUE(UIManager::Instance->InGameUI->activeSelf());
  // Discards the level_start of the accepted tap. Any level_start found after the next tap can
  // then only come from the repetition.
  Trace::TakeCaptured();
  gm()->OnClick_StartGame();
  Frames(5);
  EXPECT_TRUE(TraceReader::Events(Trace::TakeCaptured(), "level_start").empty());
}

TEST_F(GameFlowTest, TheFiveSecondTimerCountsDownAndHandsOverToTheVerdict) {
  Build({{"timerType", "_5s"}});
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  gm()->OnClick_StartGame();
  std::vector<std::string> captions;
  // Runs for longer than the five-second timer needs, so a caption that went on past 0:00 would be
  // recorded as well.
  for (int f = 0; f < 60 * 8; ++f) {
    engine.Step();
    const std::string& t = gm()->timerGameText->text;
    // Records a caption only when it differs from the last one, which turns hundreds of frames
    // into one entry per change and still shows a skipped or returning second.
    if (!t.empty() && (captions.empty() || captions.back() != t)) captions.push_back(t);
  }
  // The opening caption is the unpadded "0:5", while the ticks after it have two digits. The exact
  // list pins both forms and the order.
  EXPECT_EQ(captions, (std::vector<std::string>{"0:5", "0:04", "0:03", "0:02", "0:01", "0:00"}));
  // The longer timers cross the ten-second boundary.
  for (const auto& [seconds, caption] : {std::pair{44, "0:44"}, {10, "0:10"}, {9, "0:09"}, {0, "0:00"}})
    EXPECT_EQ(GameManager::TimerCaption(seconds), caption) << seconds << " s left";
}

// Skips one level while its name banner is up and the next while its timer runs. Both leave
// something pending that could otherwise act on the level that follows.
TEST_F(GameFlowTest, LeavingALevelStopsItsBannerAndTimer) {
  Build({{"timerType", "_5s"}, {"isChallengeLevel", "false"}});
  Trace::TakeCaptured();
  std::string log;
  // Appends the new trace to the log and returns all of it, so the search for level_end below
  // covers the test from its start and not just the last few frames.
  auto captured = [&]() -> const std::string& { return log += Trace::TakeCaptured(); };
  struct Moment {
    const char* name;
    std::function<bool()> reached;
  } moments[] = {
      {"while the name banner shows", [&] { return gm()->nameLevelText->gameObject()->activeSelf(); }},
      {"with the timer at 0:03", [&] { return gm()->timerGameText->text == "0:03"; }},
  };
  int skipped = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
    gm()->OnClick_StartGame();
    ASSERT_TRUE(RunUntil(m.reached, 60 * 6));
    gm()->SkipLevel();
    ++skipped;
    ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
    // The next level's menu stays up well past the old banner and deadline: nothing may decide it.
    Frames(60 * 8);
    EXPECT_TRUE(TraceReader::Events(captured(), "level_end").empty());
    EXPECT_FALSE(gm()->timerGameText->gameObject()->activeSelf());
    EXPECT_FALSE(gm()->nameLevelText->gameObject()->activeSelf());
    EXPECT_FALSE(gm()->isComplete);
    // The stored level starts at 0 and a skip adds one, so it reads 1 after the banner case and 2
    // after the timer case. A verdict reached during the long wait could have moved it further.
    EXPECT_EQ(PlayerPrefs::GetInt("levelGame"), skipped);
  }
}

// A level lost on the time-out and skipped by video leaves no time-out behind: the next level
// here is a challenge level, whose set-up does not reset the battle, and a stale time-out held its
// cannon's fire for good.
TEST_F(GameFlowTest, ALostLevelSkippedIntoAChallengeLeavesNoTimeOutBehind) {
  PlayerPrefs::SetInt("levelGame", 3);
  Build({{"timerType", "_5s"}, {"isChallengeLevel", "true"}});
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  ASSERT_FALSE(gm()->isChallengeGame);
  gm()->OnClick_StartGame();
  CanonDiceGame* cdg = gm()->canonDiceGame;
  ASSERT_TRUE(RunUntil([&] { return cdg->listPlayer.size() >= 2 && !cdg->listCube.empty(); }));
  // The bot takes ten of the user's cubes and the user never throws, so the bot holds the larger
  // share when the timer runs out.
  int taken = 0;
  for (Cube* c : cdg->listCube) {
    for (int hit = 0; c->NumberID == 0 && hit < 10 && taken < 10; ++hit) c->ChangeColor(1);
    taken += c->NumberID == 1 ? 1 : 0;
  }
  ASSERT_TRUE(RunUntil([&] { return UIManager::Instance->FailUI->activeSelf(); }, 60 * 30));
  ASSERT_TRUE(cdg->isTimeOut);
  EXPECT_EQ(FailNoteText(), FailNote::kTimeOut) << "the user's cannon stood to the end";
  gm()->SkipLevel();
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  EXPECT_TRUE(gm()->isChallengeGame);
  EXPECT_FALSE(cdg->isTimeOut);
  EXPECT_TRUE(cdg->listCube.empty()) << "the lost board's cubes are let go";
}

// LevelUp moves both counters: level 6 becomes 7 and the bonus count 2 becomes 3, which makes the
// next level a bonus. The caption LevelUp writes is "Level Bonus", while the level set-up writes
// "Bonus Level".
TEST_F(GameFlowTest, LevelUpCountsBonusLevelsAndAFailedLevelIsReplayed) {
  PlayerPrefs::SetInt("levelGame", 6);
  PlayerPrefs::SetInt("IsBonusLevel", 2);
  Build();
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  gm()->LevelUp();
  EXPECT_EQ(PlayerPrefs::GetInt("levelGame"), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("IsBonusLevel"), 3);
  EXPECT_EQ(gm()->levelText->text, "Level Bonus");

  // Clears the bonus count so that the level to be lost and replayed is an ordinary one. The loss
  // leaves the stored level at 7, and setting it up again gives "Level 8".
  PlayerPrefs::SetInt("IsBonusLevel", 0);
  gm()->Fail();
  Frames(2);
  EXPECT_TRUE(UIManager::Instance->FailUI->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("levelGame"), 7);
  gm()->GenerateLevel();
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  EXPECT_EQ(gm()->levelGame, 7);
  EXPECT_EQ(gm()->levelText->text, "Level 8");
}

// With ClearAllLevel set, the stored level and the level the rules play as are separate numbers.
// The stored 41 gives the caption, 41 + 1 = 42, while levelGame is 3 at the first set-up and 0 at
// the second.
TEST_F(GameFlowTest, AfterEverythingIsClearedTheCaptionCountsButDifficultyPlaysLevelThreeThenZero) {
  PlayerPrefs::SetInt("levelGame", 41);
  PlayerPrefs::SetInt("ClearAllLevel", 1);
  Build({{"isChallengeLevel", "false"}});
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  EXPECT_EQ(gm()->levelText->text, "Level 42");
  EXPECT_EQ(gm()->levelGame, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("level4"), 1);
  gm()->GenerateLevel();
  // The old menu was ready when GenerateLevel was called. Without these frames the wait below
  // could be satisfied by that menu, before the new set-up has run.
  Frames(5);
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  EXPECT_EQ(gm()->levelGame, 0);
  EXPECT_EQ(gm()->levelText->text, "Level 42");
  // Completing it counts on from the stored level, not from the 0 the rules play as.
  gm()->LevelUp();
  EXPECT_EQ(PlayerPrefs::GetInt("levelGame"), 42);
  EXPECT_EQ(gm()->levelText->text, "Level 43");
}

TEST_F(GameFlowTest, ThePublisherReadyCallbackAppliesTheFixedConfigurationButCommandLineSwitchesWin) {
  Build({{"isChallengeLevel", "false"}});
  // Readiness does not come with Build itself but some frames later, so the settings below are
  // checked only after the wait.
  EXPECT_FALSE(GameManager::isVelmoraSDKInit);
  ASSERT_TRUE(RunUntil([&] { return GameManager::isVelmoraSDKInit; }, 60));
  EXPECT_EQ(gm()->timerType, GameManager::TimerType::_60s);
  SettingGame* sg = SettingGame::Instance;
  EXPECT_TRUE(sg->isEasyLevelBonus);
  EXPECT_TRUE(sg->isRemoveAdsAFk20s);
  EXPECT_TRUE(sg->isRemove4LevelBasic);
  EXPECT_FALSE(sg->vibrationBtn->activeSelf());
  // This value was passed to Build as a switch. The configuration applied at readiness must leave
  // it alone.
  EXPECT_FALSE(sg->isChallengeLevel);
  // The configuration group label is for developers (--dev); a player's menu does not show it.
  EXPECT_EQ(VelmoraManager::Instance->text_AB_Version, nullptr);
  EXPECT_FALSE(engine.scene().Find("GroupLabel")->activeSelf());
  // The events wait for readiness and carry the level number.
  Trace::TakeCaptured();
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  gm()->OnClick_StartGame();
  Frames(2);
  auto published = TraceReader::Events(Trace::TakeCaptured(), "publisher");
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0]["kind"], "Started");
  // The save is empty, so the stored level is 0 and the event carries it as 1.
  EXPECT_EQ(published[0]["level"], 1);
}

TEST_F(GameFlowTest, ALostLevelStaysLostAndLeavingItClearsTheBattle) {
  std::string log;
  auto captured = [&]() -> const std::string& { return log += Trace::TakeCaptured(); };
  CanonDiceGame* cdg = BuildAndStartLevelUntilTheBoardIsBuilt(log);
  ASSERT_NE(cdg, nullptr);
  Player* user = cdg->listPlayer[0];
  Player* bot = cdg->listPlayer[1];
  const int basicLevel = PlayerPrefs::GetInt("Bitmap_Basic_Level");

  KillByContact(bot, user);
  ASSERT_TRUE(RunUntil([&] { return UIManager::Instance->FailUI->activeSelf(); }));
  EXPECT_EQ(FailNoteText(), FailNote::kBroken);
  // A shot of the user's still in flight takes the last bot after the loss was reported.
  ASSERT_TRUE(bot->gameObject()->activeInHierarchy());
  KillByContact(user, bot);
  Frames(30);
  EXPECT_FALSE(UIManager::Instance->CompleteUI->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Bitmap_Basic_Level"), basicLevel);
  auto ends = TraceReader::TraceReader::Events(captured(), "level_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["result"], "lose");

  // Trying again clears what is left of the lost battle before the level is set up again.
  Player* other = nullptr;
  for (Player* p : cdg->listPlayer)
    if (p != user && p != bot && !p->isDead) other = p;
  // The decline button ("Try again") comes a second after the fail screen.
  auto* offer = UIManager::Instance->FailUI->GetComponentInChildren<RV_ButtonSkipLevel>(true);
  ASSERT_TRUE(RunUntil([&] { return offer->noThanks_button->activeInHierarchy(); }));
  offer->noThanks_button->GetComponent<Button>()->Click();
  Frames(1);
  EXPECT_FALSE(bot->gameObject()->activeSelf());
  if (other) {
    EXPECT_FALSE(other->gameObject()->activeSelf());
  }
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
}

// Gives each stored map index a negative value, a value just past its list and the int limit, some
// also 0, and expects a playable board each time. A negative index is put back to 0, while a too
// large one mostly stays stored and play moves on: basic maps, then countries, then world maps,
// then the square.
TEST_F(GameFlowTest, EveryStoredMapIndexSetsUpABoardThatCanBePlayed) {
  constexpr int kMax = 2147483647;
  constexpr int kPastEnd = -1000;  // the length of the list the key selects from
  using Pick = const CountryBitMap* (*)(const CanonDiceGame&);
  // The pickers capture nothing, so they convert to plain function pointers. They look the map up
  // in the scene built for the row, and the loop can compare them by address to recognise a region
  // row.
  const Pick firstBasic = [](const CanonDiceGame& c) { return c.bitmap_nonwo[0]; };
  const Pick square = [](const CanonDiceGame& c) { return c.bitmap_nonwo[c.BitMapVuongIndex]; };
  const Pick firstPixel = [](const CanonDiceGame& c) { return c.bitmap_PixelHidden[0]; };
  const Pick firstBonus = [](const CanonDiceGame& c) { return c.bitmap_bonus[0]; };
  // Null means the exact map is not fixed: past the end of the bonus list, the loop accepts
  // whichever bonus map was chosen.
  const Pick anyBonus = nullptr;
  // A country's or a world map's board: the record the level set-up chose.
  const Pick region = [](const CanonDiceGame& c) { return c.LevelMap(); };
  struct Case {
    const StoredInt* key;
    int value;
    // Other keys written along with the tested one, to bring the set-up to the list that key
    // selects from.
    std::vector<std::pair<const StoredInt*, int>> also;
    const char* kind;
    Pick map;
    // The value the key must hold once the board is built. kPastEnd here means the resolved
    // length, so the index was left as stored.
    int storedAfter;
  };
  // Level 5 leads to the hidden pixel maps and a count of 3 to the bonus maps. A basic index of 15
  // is past that list and opens the countries; adding country index 1000 opens the world maps.
  const std::vector<std::pair<const StoredInt*, int>> none, level5 = {{&Keys::levelGame, 5}},
                                                           bonus = {{&Keys::IsBonusLevel, 3}},
                                                           basicUsedUp = {{&Keys::Bitmap_Basic_Level, 15}},
                                                           countriesWon = {{&Keys::Bitmap_Basic_Level, 15},
                                                                           {&Keys::CountryIndex, 1000}};
  const Case cases[] = {
      {&Keys::Bitmap_Basic_Level, -1, none, "basic", firstBasic, 0},
      {&Keys::Bitmap_Basic_Level, 0, none, "basic", firstBasic, 0},
      {&Keys::Bitmap_Basic_Level, kPastEnd, none, "country", region, kPastEnd},
      {&Keys::Bitmap_Basic_Level, kMax, none, "country", region, kMax},
      {&Keys::Bitmap_PixelHidden_Level, -1, level5, "pixel_hidden", firstPixel, 0},
      {&Keys::Bitmap_PixelHidden_Level, 0, level5, "pixel_hidden", firstPixel, 0},
      {&Keys::Bitmap_PixelHidden_Level, kPastEnd, level5, "basic", firstBasic, kPastEnd},
      {&Keys::Bitmap_PixelHidden_Level, kMax, level5, "basic", firstBasic, kMax},
      {&Keys::BitmapBonusIndex, -1, bonus, "bonus", firstBonus, 0},
      {&Keys::BitmapBonusIndex, 0, bonus, "bonus", firstBonus, 0},
      {&Keys::BitmapBonusIndex, kPastEnd, bonus, "bonus", anyBonus, kPastEnd},
      {&Keys::BitmapBonusIndex, kMax, bonus, "bonus", anyBonus, kMax},
      {&Keys::CountryIndex, -1, none, "basic", firstBasic, 0},
      {&Keys::CountryIndex, -1, basicUsedUp, "country", region, 0},
      {&Keys::CountryIndex, kPastEnd, basicUsedUp, "world", region, kPastEnd},
      {&Keys::CountryIndex, kMax, basicUsedUp, "world", region, kMax},
      {&Keys::CountryIndex, 0, none, "basic", firstBasic, 0},
      // Every country won: the world maps come next, whatever the basic index says.
      {&Keys::CountryIndex, kPastEnd, none, "world", region, kPastEnd},
      {&Keys::CountryIndex, kMax, none, "world", region, kMax},
      {&Keys::WorldCountryBitMapIndex, -1, none, "basic", firstBasic, 0},
      {&Keys::WorldCountryBitMapIndex, -1, basicUsedUp, "country", region, 0},
      {&Keys::WorldCountryBitMapIndex, -1, countriesWon, "world", region, 0},
      {&Keys::WorldCountryBitMapIndex, kPastEnd, countriesWon, "basic", square, kPastEnd},
      {&Keys::WorldCountryBitMapIndex, kMax, countriesWon, "basic", square, kMax},
      {&Keys::WorldCountryBitMapIndex, 0, none, "basic", firstBasic, 0},
      // Past the last world map everything counts as cleared: the square, whatever else is left.
      {&Keys::WorldCountryBitMapIndex, kPastEnd, none, "basic", square, kPastEnd},
      {&Keys::WorldCountryBitMapIndex, kMax, none, "basic", square, kMax},
      {&Keys::CountryBitMapIndex, -1, none, "basic", firstBasic, 0},
      {&Keys::CountryBitMapIndex, 0, none, "basic", firstBasic, 0},
      {&Keys::CountryBitMapIndex, kPastEnd, none, "basic", firstBasic, kPastEnd},
      {&Keys::CountryBitMapIndex, kMax, none, "basic", firstBasic, kMax},
      {&Keys::CountryBitMapIndex, -1, countriesWon, "world", region, 0},
      // Past the end of the first world map: that world counts as cleared, the next one plays.
      {&Keys::CountryBitMapIndex, kPastEnd, countriesWon, "world", region, 0},
      {&Keys::CountryBitMapIndex, kMax, countriesWon, "world", region, 0},
  };
  // Loaded apart from the scene, because the list lengths are needed before a row's scene exists.
  MapLibrary library;
  library.Load();
  WorldLibrary worlds;
  worlds.Load();
  auto pastEnd = [&](const StoredInt* key) -> int {
    if (key == &Keys::Bitmap_Basic_Level)
      return static_cast<int>(std::max(library.bitmap_nonwo.size(), library.bitmap_remove4LevelBasic.size()));
    if (key == &Keys::Bitmap_PixelHidden_Level) return static_cast<int>(library.bitmap_PixelHidden.size());
    if (key == &Keys::BitmapBonusIndex) return static_cast<int>(library.bitmap_bonus.size());
    if (key == &Keys::CountryIndex) return static_cast<int>(worlds.countryMap.countries.size());
    if (key == &Keys::WorldCountryBitMapIndex) return static_cast<int>(worlds.worldMaps.size());
    // What remains is CountryBitMapIndex, measured against the first world map. A row with another
    // key needs its own branch above, or it would silently get this length.
    return static_cast<int>(worlds.worldMaps.at(0).countries.size());
  };
  for (const Case& c : cases) {
    const int value = c.value == kPastEnd ? pastEnd(c.key) : c.value;
    SCOPED_TRACE(testing::Message() << c.key->name << " = " << value << (c.also.empty() ? "" : " with ") <<
                 (c.also.empty() ? "" : c.also[0].first->name));
    engine.UnloadScene();
    PlayerPrefs::DeleteAll();
    Trace::TakeCaptured();
    c.key->Set(value);
    // Written after the tested key, so a row must not repeat that key here or its value would be
    // replaced.
    for (const auto& [key, v] : c.also) key->Set(v);
    Build({{"isChallengeLevel", "false"}});
    std::string log;
    // Country-map and world-map boards are built at the start tap.
    const bool regionLevel = c.map == region;
    ASSERT_TRUE(RunUntil([&] {
      // The condition runs again each frame; the isShowInGameUI check stops it from tapping once
      // the level is open.
      if (regionLevel && MenuReady() && !gm()->isShowInGameUI) gm()->OnClick_StartGame();
      return !TraceReader::Events(log += Trace::TakeCaptured(), "board_built").empty();
    }));
    const nlohmann::json setup = TraceReader::Last(log, "level_setup");
    const nlohmann::json built = TraceReader::Last(log, "board_built");
    const CanonDiceGame* cdg = gm()->canonDiceGame;
    EXPECT_EQ(setup["kind"], std::string(c.kind));
    EXPECT_GT(built["cubes"].get<int>(), 0);
    EXPECT_GE(built["players"].get<int>(), 2);
    EXPECT_EQ(setup["map"], built["map"]);
    if (c.map) {
      // By name: the remote switch may swap the basic list, whose square is a record of its own.
      ASSERT_NE(c.map(*cdg), nullptr);
      EXPECT_EQ(cdg->bitmap123->nameCountry, c.map(*cdg)->nameCountry);
    } else {
      EXPECT_NE(std::find(cdg->bitmap_bonus.begin(), cdg->bitmap_bonus.end(), cdg->bitmap123), cdg->bitmap_bonus.end());
    }
    // For example, a Bitmap_Basic_Level of -1 must read 0 afterwards, while one equal to the list
    // length must still hold that length although a country was played.
    EXPECT_EQ(c.key->Get(), c.storedAfter == kPastEnd ? value : c.storedAfter);
  }
}

// A won battle counts once its pixel-art bonus is over; until then neither the level number nor
// the map list moves on, so a game closed during the bonus plays the same board again as the same
// level. (The map list used to move on at the win, and the replayed level came on the next map.)
TEST_F(GameFlowTest, AWonLevelMovesTheLevelAndItsMapOnTogetherWhenItsBonusEnds) {
  std::string log;
  auto captured = [&]() -> const std::string& { return log += Trace::TakeCaptured(); };
  CanonDiceGame* cdg = BuildAndStartLevelUntilTheBoardIsBuilt(log);
  ASSERT_NE(cdg, nullptr);
  ASSERT_TRUE(cdg->isBitmapLevel);
  const int level = Keys::levelGame.Get();
  const int map = Keys::Bitmap_Basic_Level.Get();

  KillByContact(cdg->listPlayer[0], cdg->listPlayer[1]);
  ASSERT_TRUE(RunUntil([&] { return !TraceReader::Events(captured(), "level_end").empty(); }));
  Frames(120);  // the win's ending and the bonus's reward screen
  EXPECT_FALSE(UIManager::Instance->CompleteUI->activeSelf());
  EXPECT_EQ(Keys::levelGame.Get(), level);
  EXPECT_EQ(Keys::Bitmap_Basic_Level.Get(), map);

  gm()->Complete();  // the bonus is over
  Frames(2);
  EXPECT_EQ(Keys::levelGame.Get(), level + 1);
  EXPECT_EQ(Keys::Bitmap_Basic_Level.Get(), map + 1);
}

// The reward panel under "LEVEL WON" tells how the level was won; it said "You took their land"
// after a kill too.
TEST_F(GameFlowTest, TheRewardPanelSaysHowTheLevelWasWon) {
  struct Case {
    const char* how;
    std::function<void(CanonDiceGame*)> win;
    const char* line;
  } cases[] = {
      {"by a kill", [](CanonDiceGame* c) { KillByContact(c->listPlayer[0], c->listPlayer[1]); }, "You broke every cannon"},
      {"on the time-out",
       [](CanonDiceGame* c) {
         for (size_t k = 1; k < c->listPlayer.size(); ++k) c->listPlayer[k]->ChangeCubeToWinPlayer(0);
         c->TimeOut_CheckWhoWin();
       },
       "You held the most land"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    std::string log;
    CanonDiceGame* cdg = BuildAndStartLevelUntilTheBoardIsBuilt(log);
    ASSERT_NE(cdg, nullptr);
    ASSERT_NE(cdg->pixelArt, nullptr);
    c.win(cdg);
    GameObject* line = cdg->pixelArt->youStole;
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !TraceReader::Events(log += Trace::TakeCaptured(), "level_end").empty(); }));
    // The line shows a moment after the panel opens.
    GameObject* panel = cdg->pixelArt->pixelUI;
    ASSERT_TRUE(RunUntil([&] { return panel->activeInHierarchy() && line->activeInHierarchy(); }, 60 * 12));
    EXPECT_EQ(line->GetComponent<Text>()->text, c.line);
    engine.UnloadScene();
  }
}

// Closing the game after a win, before the bonus has ended, counts the level as the bonus's end
// would, and pays the level's coins once: at the level-won card they were not paid yet, in the
// carrying game they were. Closing at the card replayed the level and lost its coins.
TEST_F(GameFlowTest, AGameClosedAfterAWinKeepsTheLevelAndItsCoins) {
  enum class Until { Sweep, Card, Gift, Carrying };
  struct Case {
    const char* when;
    Until until;
  } cases[] = {{"during the win's sweep, after an earlier bonus ended", Until::Sweep},
               {"at the level-won card", Until::Card},
               {"at the gift, once its bar has run", Until::Gift},
               {"in the carrying game", Until::Carrying}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    PlayerPrefs::store().OpenInMemory();
    std::string log;
    CanonDiceGame* cdg = BuildAndStartLevelUntilTheBoardIsBuilt(log);
    ASSERT_NE(cdg, nullptr);
    ASSERT_NE(cdg->pixelArt, nullptr);
    const int level = Keys::levelGame.Get();
    const int map = Keys::Bitmap_Basic_Level.Get();
    const int coins = Keys::Coin.Get();
    const int earnings = DataManager::LevelEarnings(DataManager::LevelPowerUp(), DataManager::LevelSpeedUp());
    ASSERT_GT(earnings, 0);
    // A bonus that ended stays ended until the next one opens its card.
    if (c.until == Until::Sweep) cdg->pixelArt->isComplete = true;
    KillByContact(cdg->listPlayer[0], cdg->listPlayer[1]);
    Frames(30);
    if (c.until != Until::Sweep) {
      GameObject* card = cdg->pixelArt->pixelUI;
      ASSERT_TRUE(RunUntil([&] { return card->activeInHierarchy(); }, 60 * 12));
      ASSERT_EQ(cdg->pixelArt->earnedCoins(), earnings);
    }
    EXPECT_EQ(Keys::Coin.Get(), coins);
    if (c.until == Until::Gift || c.until == Until::Carrying) {
      UIManager::Instance->giftUI->gameObject()->SetActive(true);
      Frames(120);
      ASSERT_EQ(Keys::PercentUnlockGift.Get(), 20);
    }
    if (c.until == Until::Carrying) {
      cdg->pixelArt->StartPixelArtGamePlay();
      ASSERT_EQ(Keys::Coin.Get(), coins + earnings);
    }
    engine.UnloadScene();  // the window closed
    EXPECT_EQ(Keys::levelGame.Get(), level + 1);
    EXPECT_EQ(Keys::Bitmap_Basic_Level.Get(), map + 1);
    EXPECT_EQ(Keys::Coin.Get(), coins + earnings);
    // The gift bar takes this win's step once, whether its panel opened or not.
    EXPECT_EQ(Keys::PercentUnlockGift.Get(), 20);
  }
}

// The developer's win and lose keys act on a battle still being played: at the level-won card
// W ended the level a second time and opened the bonus again.
TEST_F(GameFlowTest, TheDeveloperWinAndLoseKeysDoNothingOnceTheLevelIsDecided) {
  std::string log;
  CanonDiceGame* cdg = BuildAndStartLevelUntilTheBoardIsBuilt(log);
  ASSERT_NE(cdg, nullptr);
  DeveloperKeys::enabled = true;  // the scene's set-up sets it from the command line
  Input::KeyDown(KeyCode::W);
  Frames(1);
  Input::KeyUp(KeyCode::W);
  GameObject* panel = cdg->pixelArt->pixelUI;
  ASSERT_TRUE(RunUntil([&] { return panel->activeInHierarchy(); }, 60 * 12));
  for (KeyCode key : {KeyCode::W, KeyCode::L}) {
    Input::KeyDown(key);
    Frames(1);
    Input::KeyUp(key);
    Frames(60 * 4);
  }
  log += Trace::TakeCaptured();
  EXPECT_EQ(TraceReader::Events(log, "level_end").size(), 1u);
  EXPECT_TRUE(panel->activeInHierarchy());
  DeveloperKeys::enabled = false;
}

// The first level's hint shows on the first level only: once everything is cleared each level
// plays as level 0, and it showed on every one of them.
TEST_F(GameFlowTest, TheFirstLevelsHintShowsOnTheFirstLevelOnly) {
  struct Case {
    const char* what;
    int stored, clearAll;
    bool shown;
  } cases[] = {{"the first level", 0, 0, true}, {"level 61 after everything is cleared", 60, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::store().OpenInMemory();
    PlayerPrefs::SetInt("levelGame", c.stored);
    PlayerPrefs::SetInt("ClearAllLevel", c.clearAll);
    PlayerPrefs::SetInt("level4", c.clearAll);
    std::string log;
    CanonDiceGame* cdg = BuildAndStartLevelUntilTheBoardIsBuilt(log);
    ASSERT_NE(cdg, nullptr);
    EXPECT_EQ(gm()->levelGame, 0) << "both play as level 0";
    Frames(30);  // the hint is set when the board's cubes are up
    EXPECT_EQ(gm()->tutorial->activeSelf(), c.shown);
    engine.UnloadScene();
  }
}
