/*
 * Drives the pause overlay inside the full game scene, using simulated keys, pointer presses and
 * focus changes. Each test brings a battle to its dice phase, pauses it, then compares state read
 * before and after. Input and focus are global state that the engine reads as it steps, so a
 * change to either shows only after at least one step. The checks cover a frozen clock, a resume
 * click that stays out of the battle, and the sound and quit buttons.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "meta/audio_manager.hpp"
#include "meta/pause_menu.hpp"
#include "meta/stored_keys.hpp"
#include "platform/app/application.hpp"
#include "platform/scene/camera.hpp"
#include "platform/ui/text.hpp"
#include "players/aim_controller.hpp"
#include "players/player.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/window.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scene/menu_pilot.hpp"
#include "support/game_fixture.hpp"
#include "support/trace_reader.hpp"

class PauseMenuTest : public GameSceneTest {
 protected:
  // Both settings are static and outlive the fixture. A test that stops at a failed assertion
  // while unfocused or with a key held would otherwise pass that state on to the next one.
  ~PauseMenuTest() override {
    Application::isFocused = true;
    Input::Reset();
  }
  PauseMenu* pause() { return PauseMenu::Instance; }
  // Builds the game and starts its first level; returns once the dice phase waits for the user.
  void StartBattle() {
    Build();
    ASSERT_TRUE(RunUntil([] {
      GameManager* gm = GameManager::Instance;
      return gm && gm->isShopping && !gm->isLoadingMap;
    }));
    GameManager::Instance->OnClick_StartGame();
    // An untouched first tap is part of the wait, so each test starts with that tap still to be
    // spent.
    ASSERT_TRUE(RunUntil([] {
      CanonDiceGame* cdg = GameManager::Instance->canonDiceGame;
      return cdg->phaseGame == CanonDiceGame::PhaseGame::Dice && cdg->listPlayer[0]->isFirstTap == false;
    }));
    engine.RunFor(0.5f);
  }
  // Press and release get a step each, so the engine sees the key down for one frame and a second
  // call counts as a new press.
  void PressKey(KeyCode key) {
    Input::KeyDown(key);
    engine.Step();
    Input::KeyUp(key);
    engine.Step();
  }
  // A person's click: press, hold a few frames, release at the same point.
  void Click(const std::string& buttonName) {
    // Real pointer input is used instead of Button::Click, so the battle under the overlay has the
    // chance to react to the same press.
    Button* b = pause()->panel->transform()->Find(buttonName)->gameObject()->GetComponent<Button>();
    const Vector2 at = ScreenCenterOf(b->rectTransform());
    Input::PointerDown(at);
    Frames(3);
    Input::PointerUp(at);
    engine.Step();
  }
};

TEST_F(PauseMenuTest, EscPausesOnlyABattleAndStopsItsClockUntilEscAgain) {
  Build();
  ASSERT_TRUE(RunUntil([] { return GameManager::Instance && GameManager::Instance->isShopping; }));
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(pause()->isPaused) << "the main menu is no battle";

  StartBattle();
  PressKey(KeyCode::Escape);
  ASSERT_TRUE(pause()->isPaused);
  EXPECT_TRUE(pause()->panel->activeSelf());
  // Read after the pause has taken hold and compared exactly: three seconds of stepping must not
  // move the clock at all.
  const double gameTime = Time::time;
  const long fixedSteps = engine.fixedStepCount();
  const std::string timer = GameManager::Instance->timerGameText->text;
  engine.RunFor(3.0f);
  EXPECT_EQ(Time::time, gameTime);
  EXPECT_EQ(engine.fixedStepCount(), fixedSteps);
  EXPECT_EQ(GameManager::Instance->timerGameText->text, timer);

  PressKey(KeyCode::Escape);
  EXPECT_FALSE(pause()->isPaused);
  EXPECT_FALSE(pause()->panel->activeSelf());
  engine.RunFor(0.5f);
  EXPECT_GT(Time::time, gameTime);
}

TEST_F(PauseMenuTest, FocusLossPausesAndTheResumeClickThrowsNoDie) {
  StartBattle();
  // The level's first tap only wakes the controls; after it a press on the board aims.
  const Vector2 board(Screen::width * 0.5f, Screen::height * 0.3f);
  Input::PointerDown(board);
  engine.Step();
  Input::PointerUp(board);
  engine.RunFor(0.2f);
  // With the waking tap still unspent, the resume press could be used up by it, and zero throws
  // would prove nothing.
  ASSERT_TRUE(GameManager::Instance->canonDiceGame->listPlayer[0]->isFirstTap);
  const int aimStep = AimController::Instance->currentStep;
  Trace::TakeCaptured();
  Application::isFocused = false;
  engine.Step();
  ASSERT_TRUE(pause()->isPaused);
  Application::isFocused = true;
  engine.RunFor(0.5f);
  EXPECT_TRUE(pause()->isPaused) << "coming back shows the overlay; only the player resumes";

  // The press on RESUME lands over the board; the battle below must not take it as a throw.
  Click("PauseResume");
  EXPECT_FALSE(pause()->isPaused);
  // Leaves time for a wrongly started throw to reach the trace.
  engine.RunFor(2.0f);
  EXPECT_EQ(TraceReader::Count(Trace::TakeCaptured(), "throw"), 0);
  EXPECT_EQ(AimController::Instance->currentStep, aimStep);
}

TEST_F(PauseMenuTest, TheSoundButtonFlipsTheStoredSwitchAndQuitEndsTheRun) {
  StartBattle();
  PressKey(KeyCode::Escape);
  ASSERT_TRUE(pause()->isPaused);
  EXPECT_EQ(pause()->soundCaption->text, "SOUND: ON");
  Click("PauseSound");
  EXPECT_FALSE(AudioManager::Instance->isAudio);
  EXPECT_EQ(Keys::audio.Get(), 0);
  EXPECT_EQ(pause()->soundCaption->text, "SOUND: OFF");
  EXPECT_TRUE(pause()->isPaused) << "the sound switch leaves the game paused";

  EXPECT_FALSE(engine.quitRequested());
  Click("PauseQuit");
  EXPECT_TRUE(engine.quitRequested());
}
