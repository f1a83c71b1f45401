/*
 * Writes extreme values into the stored keys before the scene is built, then waits for the menu
 * and compares captions, level numbers and earnings with exact results. Three tests then skip or
 * finish a level and read the keys back, since an increment is where a counter at the limit would
 * overflow.
 */
#include <gtest/gtest.h>

#include <climits>

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/text.hpp"
#include "support/game_fixture.hpp"

// Saves near the int limits (another program's edit, a damaged file, a very long game) play on:
// captions and level numbers never wrap, counters hold at the limit, and nothing is undefined
// (the sanitizer build runs these too).
class StoredLimitsTest : public GameSceneTest {};

TEST_F(StoredLimitsTest, ALevelCounterAtTheLimitKeepsItsCaptionAndHoldsThere) {
  // The caption shows levelGame - fakeIndex + 1, worked out wider than int: INT_MAX - INT_MIN + 1
  // is 4294967296, and 0 - INT_MAX + 1 is -2147483646.
  struct Case {
    int levelGame, fakeIndex;
    const char* caption;
  } cases[] = {
      {INT_MAX, 0, "Level 2147483648"},
      {INT_MAX, INT_MIN, "Level 4294967296"},
      {0, INT_MAX, "Level -2147483646"},
      {-7, 0, "Level 1"},  // a negative level is read as 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    // The previous case's scene goes before its keys are wiped, so each case is built from its own
    // two values alone.
    engine.UnloadScene();
    PlayerPrefs::DeleteAll();
    Keys::levelGame.Set(c.levelGame);
    Keys::LevelFakeIndexx.Set(c.fakeIndex);
    Build({{"isChallengeLevel", "true"}});
    ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
    EXPECT_EQ(gm()->levelText->text, c.caption);
    const int before = Keys::levelGame.Get();
    // The limit is tested before adding, so the expected value itself cannot overflow.
    EXPECT_EQ(gm()->GetLevel(), before == INT_MAX ? INT_MAX : before + 1);
    gm()->SkipLevel();
    EXPECT_EQ(Keys::levelGame.Get(), before == INT_MAX ? INT_MAX : before + 1);
    // GetLevel runs one ahead of the stored counter: from 0, a skip stores 1 and GetLevel gives 2.
    EXPECT_EQ(gm()->GetLevel(), before == INT_MAX ? INT_MAX : before + 2);
  }
}

TEST_F(StoredLimitsTest, MapIndicesAtTheLimitHoldWhenALevelIsSkipped) {
  Keys::Bitmap_Basic_Level.Set(INT_MAX);
  Keys::Bitmap_PixelHidden_Level.Set(INT_MAX);
  Build();
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  gm()->SkipLevel_ReloadScene();
  EXPECT_EQ(Keys::Bitmap_Basic_Level.Get(), INT_MAX);
  EXPECT_EQ(Keys::Bitmap_PixelHidden_Level.Get(), INT_MAX);
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  // The skip still counts: levelGame, left unset here, reaches 1 while both map indices stay put.
  EXPECT_EQ(Keys::levelGame.Get(), 1);
}

TEST_F(StoredLimitsTest, ABonusCounterPastThreeMakesTheNextLevelTheBonusAndTheBonusIndexHolds) {
  Keys::levelGame.Set(6);
  Keys::IsBonusLevel.Set(INT_MAX);
  Keys::BitmapBonusIndex.Set(INT_MAX);
  Build({{"isChallengeLevel", "false"}});
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  ASSERT_TRUE(gm()->canonDiceGame->isBonusLevel);
  EXPECT_EQ(gm()->levelText->text, "Bonus Level");
  EXPECT_EQ(gm()->GetLevel(), INT_MAX) << "bonus level numbers are the index + 1001, held at the limit";
  gm()->canonDiceGame->LevelUpLevelBonus();
  // Finishing the bonus level clears the counter that called for it, even from INT_MAX.
  EXPECT_EQ(Keys::IsBonusLevel.Get(), 0);
  EXPECT_EQ(Keys::BitmapBonusIndex.Get(), INT_MAX);
}

TEST_F(StoredLimitsTest, UpgradeLevelsBeyondTheirRangeStillGiveWholeEarnings) {
  Keys::LevelSpeedUp.Set(INT_MAX);
  Keys::LevelPowerUp.Set(INT_MAX);
  Build();
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  UIManager::Instance->ShowCompleteUI(false);
  // Both levels count as kMaxUpgradeLevel; 120 * INT_MAX would not fit in an int.
  EXPECT_EQ(UIManager::Instance->halfCoin, 120 * Keys::kMaxUpgradeLevel + 50 * Keys::kMaxUpgradeLevel + 200);
}
