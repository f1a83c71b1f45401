#pragma once
#include <gtest/gtest.h>

#include "platform/app/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/tween/tween_manager.hpp"

/// A fresh headless engine with clocks, input and random reset and a tween manager; tests step
/// it frame by frame.
class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    Time::Reset();
    Input::Reset();
    Random::InitState(1234);
    engine.AddSystem(&tweens);
  }
  ~SceneTest() override {
    engine.UnloadScene();
    engine.RemoveSystem(&tweens);
    Time::Reset();
  }
  Scene& scene() { return engine.scene(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  Engine engine;
  TweenManager tweens;
};
