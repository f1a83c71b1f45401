#include <gtest/gtest.h>

#include <cmath>

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "meta/complete_ui.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "platform/input/game_pad.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/line_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/button_focus.hpp"
#include "platform/ui/rect_transform.hpp"
#include "players/player.hpp"
#include "players/plus_map.hpp"
#include "players/trajectory.hpp"
#include "support/game_fixture.hpp"
#include "support/trace_reader.hpp"

// A level played without the pointer: the keyboard starts it, aims and throws; the controller's
// stick steers the barrels and its d-pad and A button press NEXT on the level complete screen.
class KeysAndControllerTest : public GameSceneTest {
 protected:
  CanonDiceGame* cdg() { return gm()->canonDiceGame; }
  /// The level's cannons are out and its first dice phase has laid out the floor objects.
  bool DicePhaseReady() {
    return cdg()->listPlayer.size() >= 2 && cdg()->phaseGame == CanonDiceGame::PhaseGame::Dice && cdg()->plusMap &&
           cdg()->plusMap->isAciveMap;
  }
  void Tap(KeyCode k) {
    Input::KeyDown(k);
    engine.Step();
    Input::KeyUp(k);
  }
  void Tap(PadButton b) {
    GamePad::ButtonDown(b);
    engine.Step();
    GamePad::ButtonUp(b);
  }
  Vector2 OnScreen(const Vector3& world) {
    const Vector3 s = Camera::main->WorldToScreenPoint(world);
    return Vector2(s.x, s.y);
  }
  /// Swipe direction a finger moving right on the screen gives the barrels.
  float FingerSwipeRight(Player* user) {
    const Vector2 at = OnScreen(user->transform()->position() + (cdg()->pivotNoneFix - user->transform()->position()) * 0.3f);
    Input::PointerDown(at);
    engine.Step();
    float swipe = 0.0f;
    for (int k = 1; k <= 5; ++k) {
      Input::PointerMove(at + Vector2(8.0f * k, 0.0f));
      engine.Step();
      swipe += user->swipeX;
    }
    Input::PointerUp(at + Vector2(40.0f, 0.0f));
    engine.Step();
    return swipe;
  }
};

TEST_F(KeysAndControllerTest, KeysThrowTheStickSteersAndTheControllerPressesNext) {
  Keys::CurrentUnlockTurret.Set(7);  // the complete screen then offers NEXT alone
  Trace::TakeCaptured();
  std::string log;
  auto captured = [&]() -> const std::string& { return log += Trace::TakeCaptured(); };
  Build();
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  const int level = gm()->levelGame;

  // Tab walks the main menu's buttons; Enter on START starts the level.
  Button* start = scene().Find("StartButton")->GetComponent<Button>();
  for (int i = 0; i < 30 && ButtonFocus::current->focused() != start; ++i) Tap(KeyCode::Tab);
  ASSERT_EQ(ButtonFocus::current->focused(), start);
  Tap(KeyCode::Return);
  ASSERT_TRUE(RunUntil([&] { return gm()->isShowInGameUI; }));

  ASSERT_TRUE(RunUntil([&] { return DicePhaseReady(); }));
  Player* user = cdg()->listPlayer[0];
  Trajectory* trajectory = user->trajectory;
  ASSERT_FALSE(cdg()->isAim);

  // Up held: the arc is drawn and its landing point climbs up the screen, away from the cannon.
  const Vector2 cannon = OnScreen(user->transform()->position());
  Input::KeyDown(KeyCode::UpArrow);
  Frames(50);
  ASSERT_TRUE(trajectory->lineRendererArray->enabled);
  const Vector2 landed = OnScreen(trajectory->target->position());
  EXPECT_GT(landed.y, cannon.y + 50.0f);
  // Right held as well: it moves to the right.
  Input::KeyDown(KeyCode::RightArrow);
  Frames(30);
  Input::KeyUp(KeyCode::RightArrow);
  Frames(20);
  EXPECT_GT(OnScreen(trajectory->target->position()).x, landed.x + 20.0f);
  // Held on, the throw grows to full strength and no further (horizontal speed 25 at most).
  Frames(150);
  Input::KeyUp(KeyCode::UpArrow);
  Frames(30);
  const Vector3 v = trajectory->initalVelocity;
  EXPECT_NEAR(std::sqrt(v.x * v.x + v.z * v.z), 25.0f, 0.05f);
  EXPECT_NEAR(v.y, 30.0f, 0.05f);
  auto userThrows = [&] {
    int n = 0;
    for (const auto& e : TraceReader::Events(captured(), "throw")) n += e["player"] == 0;
    return n;
  };
  EXPECT_EQ(userThrows(), 0);  // aiming alone throws nothing

  // Space throws the user's die along the arc.
  Tap(KeyCode::Space);
  EXPECT_TRUE(user->IsShootDice);
  EXPECT_EQ(trajectory->currentListDice.size(), 1u);
  EXPECT_EQ(userThrows(), 1);

  // The shoot phase: the stick pushed right steers the barrels as a finger swiping right does.
  ASSERT_TRUE(RunUntil([&] { return cdg()->phaseGame == CanonDiceGame::PhaseGame::Shoot && !gm()->isComplete; }));
  const float finger = FingerSwipeRight(user);
  ASSERT_NE(finger, 0.0f);
  GamePad::SetConnected(true);
  GamePad::SetLeftStick({1.0f, 0.0f});
  engine.Step();
  const float before = user->rotTaget.y;
  EXPECT_TRUE(user->isTouch);
  EXPECT_GT(user->swipeX * finger, 0.0f);
  Frames(10);
  // The same way as the finger, unless the swipe already took the barrels to their limit.
  constexpr float kBarrelLimit = 0.45f;
  EXPECT_TRUE((user->rotTaget.y - before) * finger > 0.0f || std::fabs(before) >= kBarrelLimit - 1e-4f)
      << "from " << before << " to " << user->rotTaget.y;
  // Pushed the other way, the stick takes them back.
  GamePad::SetLeftStick({-1.0f, 0.0f});
  engine.Step();
  const float turned = user->rotTaget.y;
  Frames(10);
  EXPECT_LT((user->rotTaget.y - turned) * finger, 0.0f);
  GamePad::SetLeftStick({0.0f, 0.0f});
  engine.Step();
  EXPECT_FALSE(user->isTouch);  // let go: the barrels sweep on their own again

  // The level ends won; the d-pad finds NEXT and A presses it: the next level is set up. The
  // board is cleared first, as a won level's ending clears it: shots still in flight would
  // otherwise play on into the next level, and whether one hits it there depends on the seed.
  // The cannons stop first, as the win sequence stops them, so none fires after the clearing.
  for (Player* p : cdg()->listPlayer) p->DisablePlayer();
  cdg()->Refresh();
  gm()->Complete();
  CompleteUI* complete = UIManager::Instance->CompleteUI->GetComponent<CompleteUI>();
  ASSERT_TRUE(RunUntil([&] { return complete->nextButton->activeInHierarchy(); }));
  Tap(PadButton::DPadDown);
  EXPECT_EQ(ButtonFocus::current->focused(), complete->nextButton->GetComponent<Button>());
  Tap(PadButton::A);
  EXPECT_FALSE(UIManager::Instance->CompleteUI->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  EXPECT_EQ(gm()->levelGame, level + 1);
}

// A quick click on START (press and release before one frame) started the level and was also
// taken as the press of a drag whose release never came, so the keys could not aim or throw.
TEST_F(KeysAndControllerTest, KeysAimAndThrowInALevelStartedByAQuickClickOnStart) {
  Build();
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  auto* start = scene().Find("StartButton")->GetComponent<RectTransform>();
  Vector3 corners[4];
  start->GetWorldCorners(corners);
  const Vector2 at((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
  Input::PointerDown(at);
  Input::PointerUp(at);
  engine.Step();
  ASSERT_TRUE(RunUntil([&] { return gm()->isShowInGameUI; }));
  ASSERT_TRUE(RunUntil([&] { return DicePhaseReady(); }));
  Player* user = cdg()->listPlayer[0];
  Input::KeyDown(KeyCode::UpArrow);
  Frames(50);
  EXPECT_TRUE(user->trajectory->lineRendererArray->enabled);
  Input::KeyUp(KeyCode::UpArrow);
  Tap(KeyCode::Space);
  EXPECT_TRUE(user->IsShootDice);
}

// A drag that steers the barrels and is still held when the volley ends does not aim the next
// throw: that takes a new press.
TEST_F(KeysAndControllerTest, ASteeringDragHeldIntoTheNextTurnDoesNotThrow) {
  Trace::TakeCaptured();
  std::string log;
  auto captured = [&]() -> const std::string& { return log += Trace::TakeCaptured(); };
  Build();
  ASSERT_TRUE(RunUntil([&] { return MenuReady(); }));
  gm()->OnClick_StartGame();
  ASSERT_TRUE(RunUntil([&] { return DicePhaseReady(); }));
  Player* user = cdg()->listPlayer[0];
  Input::KeyDown(KeyCode::UpArrow);
  Frames(40);
  Input::KeyUp(KeyCode::UpArrow);
  Tap(KeyCode::Space);
  ASSERT_TRUE(user->IsShootDice);
  ASSERT_TRUE(RunUntil([&] { return cdg()->phaseGame == CanonDiceGame::PhaseGame::Shoot; }));
  const Vector2 at = OnScreen(user->transform()->position() + (cdg()->pivotNoneFix - user->transform()->position()) * 0.3f);
  Input::PointerDown(at);
  engine.Step();
  float x = 0.0f;
  ASSERT_TRUE(RunUntil([&] {
    x += 3.0f;
    Input::PointerMove(at + Vector2(std::fmod(x, 200.0f), 0.0f));
    return cdg()->phaseGame == CanonDiceGame::PhaseGame::Dice || gm()->isComplete;
  }));
  if (gm()->isComplete) GTEST_SKIP() << "the level ended in its first volley";
  const auto throwsBefore = TraceReader::Events(captured(), "throw").size();
  for (int k = 0; k < 60; ++k) {
    Input::PointerMove(at + Vector2(200.0f - 3.0f * k, 0.0f));
    engine.Step();
  }
  Input::PointerUp(at);
  Frames(5);
  int userThrows = 0;
  const auto throws = TraceReader::Events(captured(), "throw");
  for (size_t i = throwsBefore; i < throws.size(); ++i) userThrows += throws[i]["player"] == 0;
  EXPECT_EQ(userThrows, 0);
}
