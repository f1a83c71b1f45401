/*
 * Plays one scripted world twice from the same seed and compares a hash of how it ended. The
 * walkers' routines draw from the shared Random, start tweens and spawn more walkers, so one draw
 * out of order spreads into everything after it. RunOnce resets Time and seeds Random before it
 * builds the engine, as both are global and outlive a run.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/app/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/tween/tween.hpp"
#include "platform/tween/tween_manager.hpp"

namespace {
// A small scripted world: walkers that wander by routine, hop by tween and spawn children at
// random moments. Nothing in it may depend on anything but the seed.
struct Walker : Behaviour {
  std::vector<Walker*>* all = nullptr;
  int generation = 0;
  Routine Wander() {
    for (int step = 0; step < 40; ++step) {
      co_await Seconds(Random::Range(0.05f, 0.4f));
      Vector3 target = transform()->position() + Vector3(Random::Range(-2, 2), 0, Random::Range(-2, 2));
      if (Random::RangeInclusive(0, 3) == 0) {
        Tween::Jump(transform(), target, 1.5f, 1, 0.3f);
      } else {
        Tween::Move(transform(), target, Random::Range(0.1f, 0.5f)).SetEase(Ease::InOutSine);
      }
      // A walker of generation 2 stops at the first test and draws no number, so spawning ends
      // there.
      if (generation < 2 && Random::RangeInclusive(0, 9) == 0) Spawn();
    }
  }
  void Spawn() {
    GameObject* go = gameObject()->scene()->CreateGameObject("walker");
    go->transform()->SetPosition(transform()->position());
    auto* w = go->AddComponent<Walker>();
    w->all = all;
    w->generation = generation + 1;
    all->push_back(w);
    w->StartCoroutine(w->Wander());
  }
};

// The multiply after the xor makes the hash depend on the order of the values; unsigned overflow
// just wraps.
uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }

uint64_t RunOnce(uint64_t seed) {
  Time::Reset();
  Random::InitState(seed);
  uint64_t hash = 1469598103934665603ull;
  {
    Engine engine;
    TweenManager tweens;
    engine.AddSystem(&tweens);
    std::vector<Walker*> all;
    for (int i = 0; i < 5; ++i) {
      GameObject* go = engine.scene().CreateGameObject("walker");
      auto* w = go->AddComponent<Walker>();
      w->all = &all;
      all.push_back(w);
      w->StartCoroutine(w->Wander());
    }
    engine.RunFor(8.0f);
    for (Walker* w : all) {
      Vector3 p = w->transform()->position();
      uint32_t bits[3];
      // Raw bits let the smallest difference show, even 0.0 against -0.0.
      std::memcpy(bits, &p, sizeof bits);
      for (uint32_t b : bits) hash = Mix(hash, b);
    }
    hash = Mix(hash, all.size());
    // Catches an extra draw that moved no walker.
    hash = Mix(hash, Random::StateHash());
    engine.UnloadScene();
    // The manager is destroyed before the engine, being declared after it, so the engine has to
    // let go of it first.
    engine.RemoveSystem(&tweens);
  }
  Time::Reset();
  return hash;
}
}  // namespace

TEST(DeterminismTest, TheSameSeedGivesTheSameFinalState) {
  uint64_t a = RunOnce(2026);
  uint64_t b = RunOnce(2026);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, RunOnce(7));  // and the seed does matter
}
