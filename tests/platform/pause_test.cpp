/*
 * Runs two identical Tickers through a pause, one of them marked runsWhilePaused, and compares
 * their counts with a snapshot taken just before it. Game time, fixed steps, updates and routines
 * must stand still for the first, while the second goes on at one step a frame.
 */
#include <gtest/gtest.h>

#include "platform/core/time.hpp"
#include "platform/scene/game_object.hpp"
#include "support/scene_fixture.hpp"

namespace {
// Counts its Update calls and the steps of a routine that resumes every frame.
struct Ticker : Behaviour {
  int updates = 0, lateUpdates = 0, routineSteps = 0;
  void Start() override { StartCoroutine(EveryFrame()); }
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  Routine EveryFrame() {
    for (;;) {
      ++routineSteps;
      co_await NextFrame{};
    }
  }
};
}  // namespace

using PauseTest = SceneTest;

TEST_F(PauseTest, APauseFreezesGameTimeAndEveryBehaviourButThoseThatRunWhilePaused) {
  auto* frozen = scene().CreateGameObject("Battle")->AddComponent<Ticker>();
  auto* overlay = scene().CreateGameObject("Overlay")->AddComponent<Ticker>();
  overlay->runsWhilePaused = true;
  Frames(5);
  const double gameTime = Time::time;
  const long fixedSteps = engine.fixedStepCount();
  // A copy, since frozen itself counts on after the pause. It is the overlay's baseline too, as
  // both have lived through the same frames.
  const Ticker before = *frozen;

  Time::paused = true;
  Time::timeScale = 1.0f;  // an advert that closes during the pause sets this; the pause holds
  Frames(30);
  EXPECT_EQ(Time::time, gameTime);
  EXPECT_EQ(engine.fixedStepCount(), fixedSteps);
  EXPECT_EQ(frozen->updates, before.updates);
  EXPECT_EQ(frozen->lateUpdates, before.lateUpdates);
  EXPECT_EQ(frozen->routineSteps, before.routineSteps);
  EXPECT_EQ(overlay->updates, before.updates + 30);
  EXPECT_EQ(overlay->routineSteps, before.routineSteps + 30);

  Time::paused = false;
  Frames(3);
  EXPECT_GT(Time::time, gameTime);
  // Exactly three: the 30 paused frames are not made up for.
  EXPECT_EQ(frozen->updates, before.updates + 3);
  EXPECT_EQ(frozen->routineSteps, before.routineSteps + 3);
}
