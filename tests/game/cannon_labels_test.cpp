#include <gtest/gtest.h>

#include <cmath>

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "players/plus_map.hpp"
#include "platform/scene/camera.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/store/player_prefs.hpp"
#include "players/player.hpp"
#include "support/game_fixture.hpp"

class CannonLabelsTest : public GameSceneTest {
 protected:
  /// How tall a cannon's name label stands on the screen, in pixels.
  static float NameHeightOnScreen(const Camera& cam, const Player& p) {
    const Vector3 at = p.nameUI->position();
    const Vector3 up = cam.transform()->up() * p.nameUI->lossyScale().y;
    return cam.WorldToScreenPoint(at + up).y - cam.WorldToScreenPoint(at).y;
  }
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
    Frames(60);  // the camera settles on the board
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
      // Far cannons' names read about as large as the user's.
      EXPECT_GT(NameHeightOnScreen(*cam, *p), 0.9f * NameHeightOnScreen(*cam, *cdg->listPlayer.front()));
    }
  }
}

// The counter hides while the turn's number shows on the floor; a level left in that moment
// must not carry the hidden counter into the next one.
TEST_F(CannonLabelsTest, ALevelLeftWhileTheFloorNumberShowsStartsTheNextWithEveryCounterShown) {
  Keys::levelGame.Set(0);
  Build({{"isChallengeLevel", "false"}});
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  gm()->OnClick_StartGame();
  CanonDiceGame* cdg = gm()->canonDiceGame;
  ASSERT_TRUE(RunUntil([&] {
    return cdg->listPlayer.size() >= 2 && cdg->phaseGame == CanonDiceGame::PhaseGame::Dice && cdg->plusMap &&
           cdg->plusMap->isAciveMap;
  }));
  // Aim with the arrow held, then throw with Space.
  Input::KeyDown(KeyCode::UpArrow);
  Frames(50);
  Input::KeyUp(KeyCode::UpArrow);
  Input::KeyDown(KeyCode::Space);
  engine.Step();
  Input::KeyUp(KeyCode::Space);
  ASSERT_TRUE(RunUntil([&] { return cdg->phaseGame == CanonDiceGame::PhaseGame::Shoot; }));
  Frames(5);
  ASSERT_FALSE(cdg->listPlayer[0]->BulletNumberRect->gameObject()->activeSelf()) << "the floor number shows";
  gm()->SkipLevel();
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  Frames(30);
  ASSERT_GE(cdg->listPlayer.size(), 2u);
  for (const Player* p : cdg->listPlayer)
    EXPECT_TRUE(p->BulletNumberRect->gameObject()->activeInHierarchy()) << "player " << p->ID << "'s counter";
}
