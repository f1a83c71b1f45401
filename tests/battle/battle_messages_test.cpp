#include <gtest/gtest.h>

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/text.hpp"
#include "players/player.hpp"
#include "support/game_fixture.hpp"

class BattleMessagesTest : public GameSceneTest {};

// The kill banner reads for a few seconds and then goes, so it does not sit over the far
// cannons' labels for the rest of the level; the next kill shows in full again.
TEST_F(BattleMessagesTest, AKillBannerShowsForThreeSecondsThenClears) {
  Keys::levelGame.Set(0);
  Build({{"isChallengeLevel", "false"}});
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  gm()->OnClick_StartGame();
  Frames(10);
  CanonDiceGame* cdg = gm()->canonDiceGame;
  ASSERT_GE(cdg->listPlayer.size(), 2u);
  Text* banner = cdg->killText;
  const float alpha = banner->color.a;
  for (int kill = 0; kill < 2; ++kill) {
    SCOPED_TRACE(kill);
    cdg->ShowKillText(cdg->listPlayer[0], cdg->listPlayer[1]);
    const std::string caption = cdg->listPlayer[0]->myName + " Kill " + cdg->listPlayer[1]->myName;
    Frames(60 * 2);
    EXPECT_EQ(banner->text, caption);
    EXPECT_FLOAT_EQ(banner->color.a, alpha) << "still in full after two seconds";
    Frames(60 * 1 + 30);
    EXPECT_EQ(banner->text, "") << "gone after three";
    EXPECT_FLOAT_EQ(banner->color.a, alpha) << "its colour is whole again for the next";
  }
}
