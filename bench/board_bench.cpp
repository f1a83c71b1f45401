// Cost of the board's hot path: a shot hit on a cube (owner change, list move, layer change, look,
// bounce and the spread to the four neighbours) on a 40 x 40 board, with a frame stepped after
// every 20 hits so the bounces and spreads run as they do in play. The "allocs" counter counts
// heap allocations per hit once the board is warm; the hit path is meant to keep it at zero.
// Also: the start-owner split and skin sweep set-up of a 1,600-cell board (Mathf_Skin).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "battle/canon_dice_game.hpp"
#include "scene/board_prefabs.hpp"
#include "board/cube.hpp"
#include "board/pool_cube.hpp"
#include "game/game_manager.hpp"
#include "game/setting_game.hpp"
#include "platform/app/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/game_object.hpp"
#include "players/player.hpp"

#include "support/allocation_counter.hpp"

namespace {
constexpr int kSide = 40;

struct IdlePlayer : Player {
  void SetTypePlayer(TypePlayer type) override { typePlayer = type; }
  void UpdateDiceNumber() override {}
  void ActiveNumberText(bool) override {}
};

struct Board {
  Engine engine;
  PhysicsWorld physics{&engine};
  CanonDiceGame* cdg = nullptr;
  std::vector<Cube*> cubes;

  Board() {
    Time::Reset();
    Random::InitState(7);
    Scene& s = engine.scene();
    s.CreateGameObject("SettingGame")->AddComponent<SettingGame>();
    GameObject* gmObject = s.CreateGameObject("GameManager");
    gmObject->SetActive(false);
    GameManager* gm = gmObject->AddComponent<GameManager>();
    GameManager::Instance = gm;
    gm->levelGame = 25;  // three hits a cube
    cdg = s.CreateGameObject("CanonDiceGame")->AddComponent<CanonDiceGame>();
    gm->canonDiceGame = cdg;
    BoardSizes sizes;
    sizes.cubes = 0;
    sizes.walls = 0;
    BoardPieces pieces = BoardPrefabs::BuildBoardPieces(s, *cdg, nullptr, sizes);
    for (int i = 0; i < 2; ++i) {
      auto* p = s.CreateGameObject("Player" + std::to_string(i))->AddComponent<IdlePlayer>();
      p->ID = i;
      p->transform()->SetPosition(Vector3(kSide * 0.5f, 0, i == 0 ? -4.0f : kSide + 3.0f));
      cdg->listPlayer.push_back(p);
    }
    for (int z = 0; z < kSide; ++z)
      for (int x = 0; x < kSide; ++x) {
        Cube* c = pieces.poolCube->GetCubeInPool();
        c->battle = cdg;
        c->GenerateCube(Vector3(x, 500, z), 1.0f, 0, 0, false, false, Color::black());
        cdg->listCube.push_back(c);
        cubes.push_back(c);
      }
    engine.Step();
  }
};

void BM_CubeHit(benchmark::State& state) {
  Board board;
  for (Cube* c : board.cubes) c->ChangeColorStart(c->transform()->position().z < kSide / 2 ? 0 : 1, 0);
  size_t next = 0;
  int shooter = 0;
  auto hit = [&] {
    board.cubes[next]->ChangeColor(shooter);
    next = (next + 37) % board.cubes.size();
    shooter = 1 - shooter;
  };
  for (int i = 0; i < 4000; ++i) {  // warm the routine frames and lists
    hit();
    if (i % 20 == 0) board.engine.Step();
  }
  long hits = 0;
  const long before = bench::Allocations();
  for (auto _ : state) {
    hit();
    if (++hits % 20 == 0) board.engine.Step();
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(hits ? hits : 1));
}
BENCHMARK(BM_CubeHit);

void BM_StartOwnersAndSweep(benchmark::State& state) {
  Board board;
  std::vector<Vector3> cells;
  for (Cube* c : board.cubes) cells.push_back(c->transform()->position());
  for (auto _ : state) {
    board.cdg->Mathf_Skin(cells, 1.0f);
    for (Player* p : board.cdg->listPlayer) p->listCube.clear();
  }
}
BENCHMARK(BM_StartOwnersAndSweep)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
