// Cost of a challenge picture's collapse: 1,296 challenge cubes (18 wide, 24 high, 3 deep, the
// most a picture keeps once it falls) standing on their pedestal, set falling in slices of 8 a
// frame from the top row down as the game does, then left to land and settle. One figure per
// variant: the physics cost of one fixed step over the first 8 s (median, 99th percentile and
// worst), measured with the cubes' solid boxes exactly the cube's size (arg 0, the first build)
// and as the game builds them (arg 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "modes/challenge/cube_challenge.hpp"
#include "platform/app/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/game_object.hpp"
#include "scene/challenge_prefabs.hpp"

#include "support/allocation_counter.hpp"

namespace {
constexpr float kStep = 0.02f;
constexpr int kWide = 18, kHigh = 24, kDeep = 3;
constexpr float kSize = 0.5f;
// 8 s: the last slice starts falling after about 3.2 s, and the heap's landing and settling
// after that are the dearest part of the collapse.
constexpr int kSteps = 400;

void BM_ChallengeCollapseStep(benchmark::State& state) {
  const float share = state.range(0) == 0 ? 1.0f : ChallengePrefabs::kColliderShare;
  std::vector<double> costs;
  for (auto _ : state) {
    Time::Reset();
    auto engine = std::make_unique<Engine>();
    auto world = std::make_unique<PhysicsWorld>(engine.get());
    Scene& s = engine->scene();
    GameObject* floor = s.CreateGameObject("floor");
    floor->AddComponent<BoxCollider>()->SetSize({80, 1, 80});
    floor->transform()->SetPosition({0, -0.5f, 0});
    GameObject* pedestal = s.CreateGameObject("pedestal");
    pedestal->AddComponent<BoxCollider>()->SetSize({13, 2.5f, 4});
    pedestal->transform()->SetPosition({0, 1.25f, 0});
    const Prefab cube = ChallengePrefabs::CubeChallengeTemplate(share);
    std::vector<CubeChallenge*> cubes;
    // Top row first, as the game lists a picture's cubes and sets them falling.
    for (int y = kHigh - 1; y >= 0; --y)
      for (int x = 0; x < kWide; ++x)
        for (int z = 0; z < kDeep; ++z) {
          CubeChallenge* c = s.Instantiate(cube)->GetComponent<CubeChallenge>();
          c->Active(Vector3((x - kWide * 0.5f + 0.5f) * kSize, 2.5f + (y + 0.5f) * kSize, (z - 1) * kSize),
                    Vector3(kSize), Color::white());
          cubes.push_back(c);
        }
    world->SyncTransforms();
    costs.clear();
    size_t next = 0;
    for (int step = 0; step < kSteps; ++step) {
      for (int k = 0; k < 8 && next < cubes.size(); ++k) cubes[next++]->ActivePhysics();
      const auto t0 = std::chrono::steady_clock::now();
      world->FixedStep(kStep);
      costs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["contacts"] = world->contactPairCount();
    world.reset();
    engine.reset();
  }
  std::sort(costs.begin(), costs.end());
  state.counters["median_ms"] = costs[costs.size() / 2];
  state.counters["p99_ms"] = costs[costs.size() * 99 / 100];
  state.counters["worst_ms"] = costs.back();
}
BENCHMARK(BM_ChallengeCollapseStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

BENCHMARK_MAIN();
