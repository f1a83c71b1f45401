// The stress battle: four cannons around a board of 2,704 cubes, every shot counter held at
// 5,000, so each cannon fires a volley of three strength-4 shots every frame. It runs headless
// (no renderer) and prints the frame update cost (median and 99th percentile), the live shots at
// the peak, and the heap allocations per frame once the pools have grown to the battle's needs.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "battle/canon_dice_game.hpp"
#include "board/battle_layers.hpp"
#include "scene/board_prefabs.hpp"
#include "board/cube.hpp"
#include "board/pool_bullet_colour.hpp"
#include "board/pool_bullet_power.hpp"
#include "board/pool_cube.hpp"
#include "board/pool_wall.hpp"
#include "board/wall.hpp"
#include "game/game_manager.hpp"
#include "game/setting_game.hpp"
#include "platform/app/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/tween/tween_manager.hpp"
#include "platform/ui/animator.hpp"
#include "players/player.hpp"
#include "scene/shot_prefabs.hpp"

#include "support/allocation_counter.hpp"

namespace {
constexpr int kSide = 52;  // cells per board side: 2,704 cubes
constexpr int kCounter = 5000;
constexpr int kWarmFrames = 900;
constexpr int kMeasuredFrames = 1800;

// A cannon like the game's: three barrels (animator object, mount, turning part with the
// muzzle) and a hit box on its colour layer. The box is not tagged "Player": the stress battle
// keeps all four cannons firing, so a shot that reaches one does not end the battle.
Player* MakeCannon(Scene& scene, CanonDiceGame* cdg, int id, Vector3 pos) {
  GameObject* go = scene.CreateGameObject("Player" + std::to_string(id));
  go->SetLayer(BattleLayers::Colour(id));
  go->transform()->SetPosition(pos);
  go->AddComponent<BoxCollider>()->SetSize(Vector3(3.0f));
  auto* p = go->AddComponent<Player>();
  p->ID = id;
  p->IsBot = id != 0;
  p->CDG = cdg;
  p->myName = "P" + std::to_string(id);
  p->layerCube = BattleLayers::EnemyOf(id);
  GameObject* base = scene.CreateGameObject("Base", go->transform());
  Vector3 look = -pos;
  look.y = 0.0f;
  base->transform()->SetRotation(Quat::LookRotation(look));
  for (int k = 0; k < 3; ++k) {
    GameObject* barrel = scene.CreateGameObject("Barrel", base->transform());
    barrel->transform()->SetLocalPosition(Vector3(0.8f * static_cast<float>(k - 1), 1.7f, 0.0f));
    p->anim.push_back(barrel->AddComponent<Animator>());
    scene.CreateGameObject("Mount", barrel->transform());
    GameObject* turning = scene.CreateGameObject("Turning", barrel->transform());
    GameObject* muzzle = scene.CreateGameObject("Muzzle", turning->transform());
    muzzle->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 1.6f));
    p->canon.push_back(muzzle->transform());
  }
  return p;
}

int LiveShots() {
  int n = 0;
  auto count = [&n](auto* pool) {
    if (pool)
      for (Bullet* b : pool->listObject) n += b->gameObject()->activeInHierarchy() ? 1 : 0;
  };
  count(PoolBullet_Yellow::Instance);
  count(PoolBullet_Blue::Instance);
  count(PoolBullet_Red::Instance);
  count(PoolBullet_Green::Instance);
  return n;
}

double Percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}
}  // namespace

int main() {
  Time::Reset();
  Random::InitState(2024);
  Engine engine;
  TweenManager tweens(4096);
  engine.AddSystem(&tweens);
  PhysicsWorld world(&engine);
  Scene& scene = engine.scene();

  scene.CreateGameObject("SettingGame")->AddComponent<SettingGame>();
  GameObject* gmObject = scene.CreateGameObject("GameManager");
  gmObject->SetActive(false);  // the battle is driven here, not by the level flow
  auto* gm = gmObject->AddComponent<GameManager>();
  auto* cdg = scene.CreateGameObject("CanonDiceGame")->AddComponent<CanonDiceGame>();
  gm->canonDiceGame = cdg;
  cdg->Refresh();
  cdg->phaseGame = CanonDiceGame::PhaseGame::Shoot;

  BoardSizes boardSizes;
  boardSizes.cubes = kSide * kSide;
  boardSizes.walls = 4 * kSide + 8;
  BoardPrefabs::BuildBoardPieces(scene, *cdg, nullptr, boardSizes);
  ShotSizes shotSizes;
  // Sized for the battle's peak (about 470 shots of one colour in flight), as a scene sizes its
  // pools for its boards; a pool that has to grow allocates the new shots.
  shotSizes.bulletsPerColour = 640;
  ShotPrefabs::BuildShotPieces(scene, *cdg, nullptr, shotSizes);
  for (int i = 0; i < 40; ++i) engine.Step();  // the pools' paced fills

  const float half = 0.5f * static_cast<float>(kSide - 1);
  for (int id = 0; id < 4; ++id) {
    const float sx = (id == 0 || id == 3) ? -1.0f : 1.0f;
    const float sz = (id == 0 || id == 1) ? -1.0f : 1.0f;
    cdg->listPlayer.push_back(MakeCannon(scene, cdg, id, Vector3(sx * (half + 3.0f), 1.0f, sz * (half + 3.0f))));
  }
  for (int i = 0; i < kSide; ++i) {
    for (int j = 0; j < kSide; ++j) {
      Cube* c = PoolCube::Instance->GetCubeInPool();
      c->battle = cdg;
      const float x = static_cast<float>(i) - half, z = static_cast<float>(j) - half;
      c->GenerateCube(Vector3(x, 1.0f, z), 1.0f, 0, 0, false, false, Color::white());
      const int owner = (x < 0.0f ? 0 : 1) + (z < 0.0f ? 0 : 2);
      c->ChangeColorStart(owner == 0 ? 0 : owner == 1 ? 1 : owner == 3 ? 2 : 3, 0);
      cdg->listCube.push_back(c);
    }
  }
  for (int i = -1; i <= kSide; ++i) {
    const float t = static_cast<float>(i) - half;
    const Vector3 edges[4] = {{t, 0, -half - 1}, {t, 0, half + 1}, {-half - 1, 0, t}, {half + 1, 0, t}};
    for (const Vector3& e : edges) PoolWall::Instance->GetCubeInPool()->GenerateWall(e, 1.0f);
  }
  for (Player* p : cdg->listPlayer) {
    p->SetAnimCanon("map4p");
    p->bulletNumber = kCounter;
    p->UpdateAutoShoot();
  }

  std::vector<double> frameMs;
  frameMs.reserve(kMeasuredFrames);
  int peakShots = 0;
  long allocsMeasured = 0;
  int framesWithAllocs = 0;
  for (int f = 0; f < kWarmFrames + kMeasuredFrames; ++f) {
    for (Player* p : cdg->listPlayer) p->bulletNumber = kCounter;
    const long before = bench::Allocations();
    const auto t0 = std::chrono::steady_clock::now();
    engine.Step();
    const auto t1 = std::chrono::steady_clock::now();
    const long made = bench::Allocations() - before;
    peakShots = std::max(peakShots, LiveShots());
    if (f >= kWarmFrames) {
      frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      allocsMeasured += made;
      framesWithAllocs += made > 0 ? 1 : 0;
    }
  }

  int owners[4] = {0, 0, 0, 0};
  for (Cube* c : cdg->listCube)
    if (c->NumberID >= 0 && c->NumberID < 4) ++owners[c->NumberID];
  std::printf("stress battle: %d cubes, 4 cannons (no kills), counters held at %d, %d warm-up frames, %d measured\n",
              static_cast<int>(cdg->listCube.size()), kCounter, kWarmFrames, kMeasuredFrames);
  std::printf("frame update median: %.3f ms\n", Percentile(frameMs, 0.5));
  std::printf("frame update p99: %.3f ms\n", Percentile(frameMs, 0.99));
  std::printf("live shots at peak: %d\n", peakShots);
  std::printf("heap allocations per frame (measured): %.3f (%d of %d frames allocated)\n",
              static_cast<double>(allocsMeasured) / kMeasuredFrames, framesWithAllocs, kMeasuredFrames);
  std::printf("cubes per owner at the end: %d %d %d %d\n", owners[0], owners[1], owners[2], owners[3]);
  engine.UnloadScene();
  return 0;
}
