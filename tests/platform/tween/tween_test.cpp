/*
 * Checks how tweens live and end: loops, delays, tags, kills, callbacks, time scaling and the
 * reuse of finished records. Tests start tweens through the static calls, keep handles where they
 * need them, and step the engine by counted frames. They then compare the target with its worked
 * position, and the handle, the tag queries or the active count with what should still be running.
 * A plain kill leaves the target where it stands and skips the completion callback, while a kill
 * with completion moves it to its end and calls back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/time.hpp"
#include "tween_fixture.hpp"

TEST_F(TweenTest, YoyoLoopsPlayEverySecondLoopBackwards) {
  Transform* t = NewObject();
  int steps = 0, completions = 0;
  Tween h = Tween::Scale(t, Vector3(2.0f), 0.5f)
                .SetEase(Ease::Linear)
                .SetLoops(2, LoopType::Yoyo)
                .OnStepComplete([&] { ++steps; })
                .OnComplete([&] { ++completions; });
  // A loop is 30 frames, so these fall halfway out, at the far end and halfway back. The last 16
  // frames bring the scale back to 1.
  const float expected[] = {1.5f, 2.0f, 1.5f};
  for (float s : expected) {
    Frames(15);
    EXPECT_NEAR(t->localScale().x, s, 1e-3f);
  }
  EXPECT_TRUE(h.IsActive());
  Frames(16);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(t->localScale(), Vector3(1.0f));
  // The step callback runs at the end of both loops, the last included, while completion runs once
  // for the whole tween.
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessYoyoAndRestartLoops) {
  Transform* yoyo = NewObject("yoyo");
  Transform* restart = NewObject("restart");
  Tween y = Tween::LocalMove(yoyo, Vector3(4, 0, 0), 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  // Three runs take 1.5 s, after which this one rests at its target, not at its start.
  Tween r = Tween::LocalMove(restart, Vector3(4, 0, 0), 0.5f).SetEase(Ease::Linear).SetLoops(3);
  Frames(36);  // 0.6 s: the yoyo is a fifth of the way back, the restart a fifth into its second run
  EXPECT_NEAR(yoyo->localPosition().x, 3.2f, 1e-3f);
  EXPECT_NEAR(restart->localPosition().x, 0.8f, 1e-3f);
  Frames(30 * 21);  // 11.1 s in: twenty-two loops done, a fifth of the way out again
  EXPECT_TRUE(y.IsActive());
  EXPECT_EQ(y.CompletedLoops(), 22);
  EXPECT_NEAR(yoyo->localPosition().x, 0.8f, 1e-2f);
  EXPECT_FALSE(r.IsActive());
  EXPECT_EQ(restart->localPosition().x, 4.0f);
}

TEST_F(TweenTest, KillByIdStopsOnlyThoseTweensWhereTheyStand) {
  Transform* a = NewObject("a");
  Transform* b = NewObject("b");
  Transform* c = NewObject("c");
  int completions = 0;
  auto count = [&] { ++completions; };
  Tween::Move(a, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear).SetId("shake").OnComplete(count);
  Tween::Scale(a, 3.0f, 1.0f).SetEase(Ease::Linear).SetId("shake").OnComplete(count);
  Tween::Move(b, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear).SetId(2).OnComplete(count);
  Tween::Move(c, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear).SetId("2").OnComplete(count);
  Frames(30);
  EXPECT_TRUE(Tween::IsTweening("shake"));
  EXPECT_EQ(Tween::Kill("shake"), 2);
  EXPECT_FALSE(Tween::IsTweening("shake"));
  // A killed tween no longer answers to its tag, so a repeated kill finds nothing.
  EXPECT_EQ(Tween::Kill("shake"), 0);
  // The integer tag and the name "2" are different tags.
  EXPECT_EQ(Tween::Kill(2), 1);
  EXPECT_TRUE(Tween::IsTweening(std::string("2")));
  Vector3 aAt = a->position(), bAt = b->position();
  Frames(60);
  EXPECT_EQ(a->position(), aAt);
  EXPECT_EQ(b->position(), bAt);
  EXPECT_NEAR(aAt.x, 5.0f, 1e-3f);
  EXPECT_EQ(c->position().x, 10.0f);
  EXPECT_EQ(completions, 1);  // only c's tween ran to its end
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsBack) {
  Transform* t = NewObject();
  int completions = 0;
  Tween::Scale(t, Vector3(2.0f), 1.0f).SetLoops(2, LoopType::Yoyo).SetId(7).OnComplete([&] { ++completions; });
  Tween::LocalMove(t, Vector3(0, 5, 0), 1.0f).SetId(7).OnComplete([&] { ++completions; });
  Frames(10);
  // The result counts tweens, not loops: the yoyo's two loops add one to it and make one
  // completion call.
  EXPECT_EQ(Tween::Kill(7, true), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(t->localScale(), Vector3(1.0f));  // the end of a yoyo pair is its start
  EXPECT_EQ(t->localPosition(), Vector3(0, 5, 0));
}

TEST_F(TweenTest, KillByTransformAndKillAll) {
  Transform* a = NewObject("a");
  Transform* b = NewObject("b");
  Tween::Move(a, Vector3(1, 0, 0), 1.0f);
  Tween::Scale(a, 2.0f, 1.0f);
  Tween::Move(b, Vector3(1, 0, 0), 1.0f);
  float value = 0.0f;
  Tween f = Tween::Float(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
  // Takes both of a's tweens, leaving b's move and the value tween, which has no transform. No
  // frame has run yet, so nothing has left its start.
  EXPECT_EQ(Tween::Kill(a), 2);
  EXPECT_FALSE(Tween::IsTweeningTarget(a));
  EXPECT_TRUE(Tween::IsTweeningTarget(b));
  EXPECT_EQ(tweens.activeCount(), 2);
  EXPECT_EQ(Tween::KillAll(), 2);
  EXPECT_FALSE(f.IsActive());
  Frames(5);
  EXPECT_EQ(a->position(), Vec3::zero);
  EXPECT_EQ(b->position(), Vec3::zero);
  EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, StaleHandlesAreHarmless) {
  Transform* t = NewObject();
  Tween old = Tween::Move(t, Vector3(1, 0, 0), 0.1f);
  Frames(10);
  ASSERT_FALSE(old.IsActive());
  // The new tween takes the freed record; the old handle must not reach it.
  Tween fresh = Tween::Scale(t, 2.0f, 1.0f).SetEase(Ease::Linear);
  // If these calls reached the new tween, InSine would put the scale near 1.29 after 30 frames
  // instead of 1.5, and the completing stop below would send it straight to 2.
  old.SetEase(Ease::InSine).SetLoops(-1).SetId("old").OnComplete([] { FAIL() << "stale callback"; });
  old.Stop(true);
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FALSE(Tween::IsTweening("old"));
  Frames(30);
  EXPECT_NEAR(t->localScale().x, 1.5f, 1e-3f);
  // A handle that never had a tween must accept the same chained calls.
  Tween empty;
  empty.SetEase(Ease::Linear).Stop();
  EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, ZeroDurationSettlesOnItsNextUpdateEvenWithTimeFrozen) {
  for (float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    // At scale 0 a frame adds no game time, so a tween that waited for time to pass would never
    // settle.
    Time::timeScale = scale;
    Transform* t = NewObject();
    int completions = 0;
    Tween::Move(t, Vector3(3, 4, 5), 0.0f).SetEase(Ease::InOutSine).OnComplete([&] { ++completions; });
    Tween::LocalRotate(t, Vector3(0, 270, 0), 0.0f);
    EXPECT_EQ(t->position(), Vec3::zero);  // nothing moves at the call itself
    Frames(1);
    EXPECT_EQ(t->position(), Vector3(3, 4, 5));
    EXPECT_NEAR(t->localEulerAngles().y, 270.0f, 1e-3f);
    EXPECT_EQ(completions, 1);
    // Further frames must not complete the finished tween a second time.
    Frames(3);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, RealTimeTweensRunUnderTimeScaleZeroWhileGameTimeOnesFreeze) {
  Transform* game = NewObject("game");
  Transform* real = NewObject("real");
  Tween::Move(game, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear);
  Tween::Move(real, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  Frames(15);
  Time::timeScale = 0.0f;
  // The game tween holds its 2.5 from the first 15 frames, while the real-time one has now run 45
  // frames and reaches 7.5.
  Frames(30);
  EXPECT_NEAR(game->position().x, 2.5f, 1e-3f);
  EXPECT_NEAR(real->position().x, 7.5f, 1e-3f);
  Time::timeScale = 0.5f;
  Frames(30);  // a quarter second of game time
  EXPECT_NEAR(game->position().x, 5.0f, 1e-3f);
  EXPECT_EQ(real->position().x, 10.0f);
}

TEST_F(TweenTest, DelayWaitsThenStartsFromWhereTheTargetIsThen) {
  Transform* t = NewObject();
  Tween h = Tween::Move(t, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(15);
  EXPECT_EQ(t->position(), Vec3::zero);
  // Moved during the delay, so the run goes from 6 to 10 and is at 8 halfway. A start taken at the
  // call would give 5.
  t->SetPosition(Vector3(6, 0, 0));
  Frames(15 + 30);  // the delay ends, then half the run from x = 6
  EXPECT_NEAR(t->position().x, 8.0f, 1e-2f);
  EXPECT_TRUE(h.IsActive());
}

TEST_F(TweenTest, HiddenTargetsKeepTweening) {
  GameObject* go = scene().CreateGameObject("hidden");
  // The tween must run although its target is inactive from before the call.
  go->SetActive(false);
  Tween::Move(go->transform(), Vector3(0, 0, 8), 0.5f);
  Frames(31);
  EXPECT_EQ(go->transform()->position(), Vector3(0, 0, 8));
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensSafely) {
  Transform* a = NewObject("a");
  Transform* b = NewObject("b");
  std::vector<std::string> log;
  // a's first move chains a second one from its end; it kills b's tween (later in the list),
  // and tries to kill itself, which has already ended.
  Tween::Move(a, Vector3(1, 0, 0), 0.25f).SetId("first").OnComplete([&] {
    log.push_back("first done");
    EXPECT_FALSE(Tween::IsTweening("first"));
    EXPECT_EQ(Tween::Kill("first"), 0);
    EXPECT_EQ(Tween::Kill(b), 1);
    Tween::Move(a, Vector3(1, 2, 0), 0.2f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("second done"); });
  });
  Tween::Move(b, Vector3(0, 0, 9), 0.5f).OnComplete([&] { log.push_back("b done"); });
  // Stops on the very frame the callback fires, so the six frames below are exactly half of the
  // chained 0.2 s tween and y reaches 1.
  ASSERT_TRUE(engine.RunUntil([&] { return !log.empty(); }, 30));
  Vector3 bAt = b->position();
  EXPECT_GT(bAt.z, 0.0f);
  EXPECT_EQ(a->position(), Vector3(1, 0, 0));  // a tween started in a callback waits for the next frame
  Frames(6);
  EXPECT_NEAR(a->position().y, 1.0f, 1e-3f);
  Frames(30);
  EXPECT_EQ(a->position(), Vector3(1, 2, 0));
  EXPECT_EQ(b->position(), bAt);
  EXPECT_EQ(log, (std::vector<std::string>{"first done", "second done"}));
}

TEST_F(TweenTest, ACallbackThatEndsItsOwnTweenOrKillsEverything) {
  Transform* t = NewObject();
  // Declared before the tween exists because the callback captures it by reference and uses the
  // handle assigned later.
  Tween self;
  int updates = 0, afterStop = 0;
  // Three captures are too many to store inside the callback object, so it lives on the heap:
  // the callback must outlive the stop it makes while it runs.
  self = Tween::Move(t, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear).OnUpdate([&updates, &self, &afterStop] {
    if (++updates == 3) {
      self.Stop();
      ++afterStop;
    }
  });
  float value = 0.0f;
  Tween counter;
  counter = Tween::Float(0.0f, 1.0f, 1.0f, [&](float v) {
    value = v;
    // Completing hands the setter 1, which is again above 0.2, so Stop is called once more from
    // within; that nested call must not start another completion.
    if (v > 0.2f) counter.Stop(true);  // completing from inside its own setter
  });
  int others = 0;
  // Fires around frame 30. By then the move has stopped at its third update and the counter soon
  // after 0.2 s, and the tween making this call has itself ended, so none of them is counted.
  Tween::Float(0.0f, 1.0f, 0.5f, [](float) {}).OnComplete([&] { others = Tween::KillAll(); });
  Tween::Scale(t, 5.0f, 1.0f);
  Frames(40);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(afterStop, 1);
  // Three updates of a 60-frame move over 10 units: 10 * 3 / 60.
  EXPECT_NEAR(t->position().x, 0.5f, 1e-3f);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(others, 1);  // only the scale tween was still running
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, SceneTeardownKillsEverythingWithoutCallbacks) {
  Transform* t = NewObject();
  bool called = false;
  Tween h = Tween::Move(t, Vector3(1, 0, 0), 1.0f).SetId("x").OnComplete([&] { called = true; });
  Frames(2);
  engine.UnloadScene();
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(Tween::IsTweening("x"));
  // Long enough for the 1 s move to have finished, so a surviving tween would have called back.
  Frames(60);
  EXPECT_FALSE(called);
}

TEST_F(TweenTest, PoolGrowsPastItsCapacityAndKeepsHandlesApart) {
  // Read before any tween starts, so the pool must grow while earlier tweens are live.
  const int n = tweens.capacity() + 40;
  std::vector<Transform*> objects;
  std::vector<Tween> handles;
  for (int i = 0; i < n; ++i) {
    objects.push_back(NewObject());
    // Each object's target is its own index, so a mix-up between records during growth shows as a
    // wrong x.
    handles.push_back(Tween::LocalMove(objects.back(), Vector3(static_cast<float>(i), 0, 0), 0.5f).SetId(i));
  }
  EXPECT_GT(tweens.capacity(), n - 1);
  EXPECT_EQ(tweens.activeCount(), n);
  // Ends only the last tween, whose object must stay at 0 while its neighbours arrive.
  EXPECT_EQ(Tween::Kill(n - 1), 1);
  Frames(31);
  for (int i = 0; i < n - 1; ++i) EXPECT_EQ(objects[i]->localPosition().x, static_cast<float>(i));
  EXPECT_EQ(objects[n - 1]->localPosition().x, 0.0f);
  EXPECT_EQ(tweens.activeCount(), 0);
}
