// Cost of the tween system: advancing many running tweens per frame, and starting tweens once
// the pool is warm. The "allocs" counters count heap allocations per iteration; the pool is
// meant to keep both at zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/tween.hpp"
#include "platform/tween/tween_manager.hpp"

#include "support/allocation_counter.hpp"

namespace {
std::vector<Transform*> MakeObjects(Scene& scene, int n) {
  std::vector<Transform*> out;
  for (int i = 0; i < n; ++i) out.push_back(scene.CreateGameObject("o")->transform());
  return out;
}

// Advances n running tweens of mixed kinds by one 1/60 s frame per iteration.
void BM_AdvanceRunning(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene scene;
  TweenManager tweens(n);
  auto objects = MakeObjects(scene, n);
  for (int i = 0; i < n; ++i) {
    switch (i % 4) {
      case 0: Tween::Move(objects[i], Vector3(5, 0, 0), 1.0f).SetLoops(-1, LoopType::Yoyo); break;
      case 1: Tween::Scale(objects[i], 2.0f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo); break;
      case 2: Tween::LocalRotate(objects[i], Vector3(0, 270, 0), 2.0f).SetLoops(-1); break;
      default: Tween::Jump(objects[i], Vector3(3, 0, 3), 2.0f, 2, 1.0f).SetLoops(-1); break;
    }
  }
  long before = bench::Allocations();
  for (auto _ : state) tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AdvanceRunning)->Arg(100)->Arg(1000)->Arg(5000);

// The cannon recoil pattern: kill the tagged tweens, start a tagged scale shake; one frame.
void BM_RecoilStartWarm(benchmark::State& state) {
  Scene scene;
  TweenManager tweens;
  auto objects = MakeObjects(scene, 4);
  long before = bench::Allocations();
  long frames = 0;
  for (auto _ : state) {
    for (int id = 0; id < 4; ++id) {
      Tween::Kill(id);
      Tween::ShakeScale(objects[id], 0.1f, 0.2f, 100, 200.0f, true).SetId(id);
    }
    tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    if (++frames == 1) before = bench::Allocations();  // the first round warms the pool
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RecoilStartWarm);

// A move with a small completion callback started every iteration, running out in one frame.
void BM_StartWithCallbackWarm(benchmark::State& state) {
  Scene scene;
  TweenManager tweens;
  Transform* t = MakeObjects(scene, 1)[0];
  int completions = 0;
  long before = bench::Allocations();
  long frames = 0;
  for (auto _ : state) {
    Tween::Move(t, Vector3(1, 2, 3), 0.0f).SetEase(Ease::OutSine).SetId("cube").OnComplete([&completions] { ++completions; });
    tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    if (++frames == 1) before = bench::Allocations();
  }
  benchmark::DoNotOptimize(completions);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartWithCallbackWarm);
}  // namespace

BENCHMARK_MAIN();
