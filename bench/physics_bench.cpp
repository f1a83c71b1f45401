// Cost of the physics layer in the game's heaviest cases:
// - a board of 3,000 static cube triggers (1 unit apart) crossed by 300 small shot triggers that
//   move up to 0.8 units per step: one fixed step with every enter and exit dispatched;
// - 1,300 small picture cubes collapsing onto the floor: one fixed step;
// - one ray and one sphere cast on the 3,000-cube board.
// Each figure is one line of Google Benchmark output (the _median lines with --benchmark_repetitions).
// The trigger step runs twice, on the world's grid (/grid:1, the game's path) and on Bullet's
// broadphase with the triggers in it (/grid:0, the older path), so one run shows both.
// The "allocs" counters count heap allocations per step; the hot path is meant to keep them at zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "board/battle_layers.hpp"
#include "platform/app/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/game_object.hpp"

#include "support/allocation_counter.hpp"

namespace {
constexpr int kBoardX = 60, kBoardZ = 50;  // 3,000 cubes
constexpr int kShots = 300;
constexpr float kStep = 0.02f;

// Counts the notices a shot receives, as a bullet's handlers would look at them.
struct ShotCounter : Behaviour {
  long enters = 0, exits = 0;
  void OnTriggerEnter(Collider* other) override { enters += other->CompareTag("Cube") ? 1 : 0; }
  void OnTriggerExit(Collider*) override { ++exits; }
};

struct Board {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<PhysicsWorld> world;
  std::vector<Transform*> shots;
  std::vector<Vector3> velocities;  // units per step
  std::vector<ShotCounter*> counters;

  using Pairs = PhysicsWorldSettings::TriggerPairs;
  explicit Board(int shotCount, Pairs pairs = Pairs::Grid) {
    Time::Reset();
    Random::InitState(99);
    engine = std::make_unique<Engine>();
    PhysicsWorldSettings settings;
    settings.triggerPairs = pairs;
    world = std::make_unique<PhysicsWorld>(engine.get(), settings);
    Scene& s = engine->scene();
    for (int x = 0; x < kBoardX; ++x)
      for (int z = 0; z < kBoardZ; ++z) {
        GameObject* cube = s.CreateGameObject("cube");
        cube->tag = "Cube";
        cube->SetLayer(8);
        cube->transform()->SetPosition({float(x), 0.5f, float(z)});
        cube->AddComponent<BoxCollider>()->SetIsTrigger(true);
      }
    for (int i = 0; i < shotCount; ++i) {
      GameObject* shot = s.CreateGameObject("shot");
      shot->SetLayer(BattleLayers::Colour(i % 4));
      shot->transform()->SetPosition({Random::Range(0.0f, kBoardX - 1.0f), 0.7f, Random::Range(0.0f, kBoardZ - 1.0f)});
      auto* sphere = shot->AddComponent<SphereCollider>();
      sphere->SetRadius(0.15f);
      sphere->SetIsTrigger(true);
      shot->AddComponent<Rigidbody>()->SetIsKinematic(true);
      counters.push_back(shot->AddComponent<ShotCounter>());
      shots.push_back(shot->transform());
      Vector2 dir = Random::insideUnitCircle();
      velocities.push_back(Vector3(dir.x, 0, dir.y) * 0.8f);  // up to 0.8 units per step
    }
    world->SyncTransforms();
  }

  // Moves every shot by its step, turning back at the board's edges.
  void MoveShots() {
    for (size_t i = 0; i < shots.size(); ++i) {
      Vector3 p = shots[i]->position() + velocities[i];
      if (p.x < 0 || p.x > kBoardX - 1) velocities[i].x = -velocities[i].x;
      if (p.z < 0 || p.z > kBoardZ - 1) velocities[i].z = -velocities[i].z;
      shots[i]->SetPosition(p);
    }
  }

  long Notices() const {
    long n = 0;
    for (const ShotCounter* c : counters) n += c->enters + c->exits;
    return n;
  }

  ~Board() {
    world.reset();
    engine.reset();
  }
};

// One fixed step of the trigger board: shots moved by game code, synced, stepped, dispatched.
void BM_TriggerBoardStep(benchmark::State& state) {
  Board board(kShots, state.range(0) ? Board::Pairs::Grid : Board::Pairs::Bullet);
  for (int i = 0; i < 50; ++i) {  // warm the pair cache and the event buffers
    board.MoveShots();
    board.world->FixedStep(kStep);
  }
  long notices = board.Notices();
  long before = bench::Allocations();
  for (auto _ : state) {
    board.MoveShots();
    board.world->FixedStep(kStep);
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
  state.counters["notices"] =
      benchmark::Counter(static_cast<double>(board.Notices() - notices), benchmark::Counter::kAvgIterations);
  state.counters["pairs"] = board.world->triggerPairCount();
}
BENCHMARK(BM_TriggerBoardStep)->Arg(0)->Arg(1)->ArgName("grid")->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A ray down onto the board from a random spot above it (the touch ray, the spread test).
void BM_RaycastOnBoard(benchmark::State& state) {
  Board board(0);
  Random::InitState(5);
  long hits = 0;
  for (auto _ : state) {
    Vector3 from(Random::Range(0.0f, kBoardX - 1.0f), 10.0f, Random::Range(0.0f, kBoardZ - 1.0f));
    Vector3 dir = Vec3::Normalized(Vector3(Random::Range(-1.0f, 1.0f), -1.0f, Random::Range(-1.0f, 1.0f)));
    hits += Physics::Raycast(from, dir, 100.0f, Physics::LayerBit(8)).has_value();
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastOnBoard)->Unit(benchmark::kMicrosecond);

// A ray across the whole board along its long side, the worst case for candidates.
void BM_RaycastAcrossBoard(benchmark::State& state) {
  Board board(0);
  for (auto _ : state)
    benchmark::DoNotOptimize(Physics::Raycast({-5.0f, 0.5f, 25.3f}, {1, 0, 0}, 100.0f, Physics::kAllLayers & ~Physics::LayerBit(8)));
}
BENCHMARK(BM_RaycastAcrossBoard)->Unit(benchmark::kMicrosecond);

// The bot's protection check: a sphere of radius r dropped from 100 units onto the board.
void BM_SphereCastOnBoard(benchmark::State& state) {
  Board board(0);
  Random::InitState(6);
  const float radius = static_cast<float>(state.range(0));
  for (auto _ : state) {
    Vector3 from(Random::Range(0.0f, kBoardX - 1.0f), 100.0f, Random::Range(0.0f, kBoardZ - 1.0f));
    benchmark::DoNotOptimize(Physics::SphereCast(from, radius, {0, -1, 0}, 1000.0f, Physics::LayerBit(8)));
  }
}
BENCHMARK(BM_SphereCastOnBoard)->Arg(2)->Arg(14)->Unit(benchmark::kMicrosecond);

// 1,300 small picture cubes let fall at once onto the floor: one iteration is one step, over
// the first 3 s of the collapse.
void BM_CubesCollapseStep(benchmark::State& state) {
  Time::Reset();
  auto engine = std::make_unique<Engine>();
  auto world = std::make_unique<PhysicsWorld>(engine.get());
  Scene& s = engine->scene();
  s.CreateGameObject("yard")->AddComponent<BoxCollider>()->SetSize({80, 1, 80});
  const float size = 0.3f;
  for (int i = 0; i < 1300; ++i) {
    int col = i % 36, row = i / 36;
    GameObject* cube = s.CreateGameObject("cube");
    cube->transform()->SetPosition({(col - 18) * size, 0.5f + size * (0.5f + row), 0});
    cube->transform()->SetLocalScale(Vector3(size));
    cube->AddComponent<BoxCollider>();
    cube->AddComponent<Rigidbody>();
  }
  world->SyncTransforms();
  for (auto _ : state) world->FixedStep(kStep);
  state.counters["contacts"] = world->contactPairCount();
  world.reset();
  engine.reset();
}
BENCHMARK(BM_CubesCollapseStep)->Unit(benchmark::kMillisecond)->Iterations(150);
}  // namespace

BENCHMARK_MAIN();
