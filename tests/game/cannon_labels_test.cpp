#include <gtest/gtest.h>

#include <cmath>

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/store/player_prefs.hpp"
#include "players/player.hpp"
#include "support/game_fixture.hpp"

class CannonLabelsTest : public GameSceneTest {
 protected:
  GameManager* gm() { return GameManager::Instance; }
  bool MenuReady() { return gm() && gm()->isShopping && !gm()->isLoadingMap && UIManager::Instance->MainMenuUI->activeSelf(); }
};

// The counter badge and the name label both float over a cannon; on every board size each
// cannon's count must read beside its name, not under it.
TEST_F(CannonLabelsTest, EveryCannonsShotCounterStandsClearOfItsNameLabel) {
  struct Case {
    int levelGame, basicMap;
    size_t players;
  } cases[] = {{0, 0, 2}, {2, 2, 3}, {2, 5, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.players << " players");
    engine.UnloadScene();
    PlayerPrefs::DeleteAll();
    Keys::levelGame.Set(c.levelGame);
    Keys::Bitmap_Basic_Level.Set(c.basicMap);
    Build({{"isChallengeLevel", "false"}});
    ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
    gm()->OnClick_StartGame();
    Frames(10);
    CanonDiceGame* cdg = gm()->canonDiceGame;
    ASSERT_EQ(cdg->listPlayer.size(), c.players);
    const Camera* cam = Camera::main;
    ASSERT_NE(cam, nullptr);
    for (const Player* p : cdg->listPlayer) {
      SCOPED_TRACE(testing::Message() << "player " << p->ID);
      const Vector3 counter = p->BulletNumberRect->position();
      const Vector3 counterOnScreen = cam->WorldToScreenPoint(counter);
      const Vector3 nameOnScreen = cam->WorldToScreenPoint(p->nameUI->position());
      // The badge's disc is 1.5 units wide: its radius on screen at the badge's depth.
      const Vector3 rim = cam->WorldToScreenPoint(counter + cam->transform()->right() * 0.75f);
      const float radius = std::hypot(rim.x - counterOnScreen.x, rim.y - counterOnScreen.y);
      const float apart = std::hypot(nameOnScreen.x - counterOnScreen.x, nameOnScreen.y - counterOnScreen.y);
      EXPECT_GT(apart, 1.2f * radius) << "the name label sits on the counter";
      EXPECT_GT(counterOnScreen.x, radius);
      EXPECT_LT(counterOnScreen.x, Screen::width - radius) << "the counter leaves the screen";
    }
  }
}
