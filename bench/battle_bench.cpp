// Two battles that measure how the frame update holds up when many shots fly:
// - the stress battle: four cannons around a board of 2,704 cubes under the game's layer rules
//   (a shot passes through its own colour), every shot counter held at
//   5,000, so each cannon fires a volley of three strength-4 shots every frame; the same board
//   with the cannons silent is measured first, and the bench prints both, their ratio, the live
//   shots at the peak and the heap allocations per frame once the pools have grown;
// - the long battle: the real game played by the autopilot from seed 7 for ten levels (the
//   ninth is a 60 s battle decided by the time-out); for every level it prints the cost of the
//   level's first 500 frames, of its worst 500-frame window and their ratio, and for the whole
//   run the game time played per second of CPU. A level's first 500 frames are mostly its dice
//   phase, with no shot in flight, so the bench also prints what a live shot costs a frame early
//   and late in each level's firing (the median over frames with at least 20 shots of the frame's
//   cost above the level's shot-free frames, per shot): a pile-up shows as a late cost well above
//   the early one. (A challenge level's late frames pay for its loose cubes' physics instead.)
// Usage: battle_bench [stress [silent|firing]|long]   (both without an argument)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "battle/canon_dice_game.hpp"
#include "board/battle_layers.hpp"
#include "board/cube.hpp"
#include "board/pool_bullet_colour.hpp"
#include "board/pool_bullet_power.hpp"
#include "board/pool_cube.hpp"
#include "board/pool_wall.hpp"
#include "board/wall.hpp"
#include "game/game_manager.hpp"
#include "game/setting_game.hpp"
#include "platform/app/engine.hpp"
#include "platform/app/standard_systems.hpp"
#include "platform/app/trace.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/store/player_prefs.hpp"
#include "platform/tween/tween_manager.hpp"
#include "platform/ui/animator.hpp"
#include "players/player.hpp"
#include "scene/board_prefabs.hpp"
#include "scene/game_scene.hpp"
#include "scene/game_setup.hpp"
#include "scene/shot_prefabs.hpp"

#include "support/allocation_counter.hpp"

namespace {
using Clock = std::chrono::steady_clock;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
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
  count(PoolBulletPower::Instance);
  return n;
}

// --- the stress battle ------------------------------------------------------------------------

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

struct StressFigures {
  double median = 0.0, p99 = 0.0, worst = 0.0;
  int peakShots = 0;
  double allocsPerFrame = 0.0;
  int framesWithAllocs = 0;
  int owners[4] = {0, 0, 0, 0};
};

// One run of the stress board; silent cannons keep their counters at zero.
StressFigures RunStress(bool firing) {
  Time::Reset();
  Random::InitState(2024);
  Engine engine;
  TweenManager tweens(4096);
  engine.AddSystem(&tweens);
  PhysicsWorld world(&engine);
  // The game's rules of which layers meet: a shot passes through its own colour's cubes and
  // shots.
  BattleLayers::SetCollisionMatrix(world);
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
  const int counter = firing ? kCounter : 0;
  for (Player* p : cdg->listPlayer) {
    p->SetAnimCanon("map4p");
    p->bulletNumber = counter;
    p->UpdateAutoShoot();
  }

  StressFigures out;
  std::vector<double> frameMs;
  frameMs.reserve(kMeasuredFrames);
  long allocsMeasured = 0;
  for (int f = 0; f < kWarmFrames + kMeasuredFrames; ++f) {
    for (Player* p : cdg->listPlayer) p->bulletNumber = counter;
    const long before = bench::Allocations();
    const auto t0 = Clock::now();
    engine.Step();
    const auto t1 = Clock::now();
    const long made = bench::Allocations() - before;
    out.peakShots = std::max(out.peakShots, LiveShots());
    if (f >= kWarmFrames) {
      frameMs.push_back(Millis(t1 - t0));
      allocsMeasured += made;
      out.framesWithAllocs += made > 0 ? 1 : 0;
    }
  }
  out.median = Percentile(frameMs, 0.5);
  out.p99 = Percentile(frameMs, 0.99);
  out.worst = Percentile(frameMs, 1.0);
  out.allocsPerFrame = static_cast<double>(allocsMeasured) / kMeasuredFrames;
  for (Cube* c : cdg->listCube)
    if (c->NumberID >= 0 && c->NumberID < 4) ++out.owners[c->NumberID];
  engine.UnloadScene();
  return out;
}

// `only` runs one of the two boards ("silent" or "firing"), for an instruction count of one.
void StressBattle(const char* only) {
  const bool both = *only == '\0';
  const StressFigures silent = both || std::strcmp(only, "silent") == 0 ? RunStress(false) : StressFigures{};
  const StressFigures firing = both || std::strcmp(only, "firing") == 0 ? RunStress(true) : StressFigures{};
  std::printf("stress battle: %d cubes, 4 cannons (no kills), counters held at %d, %d warm-up frames, %d measured\n",
              kSide * kSide, kCounter, kWarmFrames, kMeasuredFrames);
  std::printf("frame update, cannons silent: median %.3f ms, p99 %.3f ms, worst %.3f ms\n", silent.median, silent.p99,
              silent.worst);
  std::printf("frame update, cannons firing: median %.3f ms, p99 %.3f ms, worst %.3f ms\n", firing.median, firing.p99,
              firing.worst);
  std::printf("firing / silent (median): %.2f\n", silent.median > 0.0 ? firing.median / silent.median : 0.0);
  std::printf("live shots at peak: %d\n", firing.peakShots);
  std::printf("heap allocations per frame (measured, firing): %.3f (%d of %d frames allocated)\n",
              firing.allocsPerFrame, firing.framesWithAllocs, kMeasuredFrames);
  std::printf("cubes per owner at the end: %d %d %d %d\n", firing.owners[0], firing.owners[1], firing.owners[2],
              firing.owners[3]);
}

// --- the long battle --------------------------------------------------------------------------

constexpr int kLongSeed = 7;
constexpr int kLongLevels = 10;
constexpr int kWindow = 500;

struct LevelSpan {
  std::string map;
  long start = 0, end = -1;  // frame indexes into the run's frame times
  int peakShots = 0;
  int peakTriggerPairs = 0;
};

// What a live shot adds to a frame, early and late in one level's firing: the frames of
// [start, end) with at least kBusy shots in flight are split into their first and second
// halves, and each half gives the median of (frame cost - the level's shot-free frame cost) /
// shots. Zero where a level has too few such frames.
struct ShotCost {
  double early = 0.0, late = 0.0;  // ms per shot a frame
};
constexpr int kBusy = 20;
constexpr size_t kFewestBusyFrames = 40;

ShotCost CostPerShot(const std::vector<double>& ms, const std::vector<int>& shots, long start, long end) {
  std::vector<double> quiet, perShot;
  for (long k = start; k < end; ++k)
    if (shots[static_cast<size_t>(k)] == 0) quiet.push_back(ms[static_cast<size_t>(k)]);
  if (quiet.empty()) return {};
  const double base = Percentile(quiet, 0.5);
  for (long k = start; k < end; ++k) {
    const int n = shots[static_cast<size_t>(k)];
    if (n >= kBusy) perShot.push_back((ms[static_cast<size_t>(k)] - base) / n);
  }
  if (perShot.size() < kFewestBusyFrames) return {};
  const auto half = perShot.begin() + static_cast<long>(perShot.size() / 2);
  return {Percentile(std::vector<double>(perShot.begin(), half), 0.5),
          Percentile(std::vector<double>(half, perShot.end()), 0.5)};
}

void LongBattle() {
  PlayerPrefs::store().OpenInMemory();
  Time::Reset();
  Random::InitState(kLongSeed);
  int decided = 0;
  std::vector<double> frameMs;
  frameMs.reserve(20000);
  std::vector<int> frameShots;
  frameShots.reserve(20000);
  std::vector<LevelSpan> levels;
  std::string lastMap;
  Trace::SetListener([&](std::string_view name, const nlohmann::json& f) {
    if (name == "level_setup") {
      lastMap = f.value("map", "");
      if (lastMap.empty()) lastMap = f.value("kind", "");
    } else if (name == "level_start") {
      levels.push_back({lastMap, static_cast<long>(frameMs.size()), -1, 0, 0});
    } else if (name == "level_end") {
      ++decided;
      if (!levels.empty() && levels.back().end < 0) levels.back().end = static_cast<long>(frameMs.size());
    }
  });

  double cpuMs = 0.0;
  {
    Engine engine;
    StandardSystems systems(engine);
    GameSetup setup;
    setup.headless = true;
    setup.autoplay = true;
    engine.LoadScene([&](Scene& s) { BuildGameScene(s, setup); });
    while (decided < kLongLevels && Time::frameCount < 40000) {
      const auto t0 = Clock::now();
      engine.Step(Engine::kHeadlessFrame);
      const double ms = Millis(Clock::now() - t0);
      frameMs.push_back(ms);
      frameShots.push_back(LiveShots());
      cpuMs += ms;
      if (!levels.empty() && levels.back().end < 0) {
        levels.back().peakShots = std::max(levels.back().peakShots, LiveShots());
        levels.back().peakTriggerPairs = std::max(levels.back().peakTriggerPairs, systems.physics().triggerPairCount());
      }
    }
    engine.UnloadScene();
  }
  Trace::SetListener(nullptr);
  const double gameSeconds = Time::time;

  std::printf("long battle: seed %d, %d levels, %zu frames, %.1f s of game time\n", kLongSeed, kLongLevels,
              frameMs.size(), gameSeconds);
  std::printf("%-6s %-14s %7s %9s %12s %12s %7s %6s %6s %9s %9s\n", "level", "map", "frames", "all ms", "first500 ms",
              "worst500 ms", "ratio", "shots", "pairs", "early us", "late us");
  double worstRatio = 0.0, worstShotRatio = 0.0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelSpan& l = levels[i];
    const long end = l.end < 0 ? static_cast<long>(frameMs.size()) : l.end;
    const long frames = end - l.start;
    double all = 0.0;
    for (long k = l.start; k < end; ++k) all += frameMs[static_cast<size_t>(k)];
    const ShotCost cost = CostPerShot(frameMs, frameShots, l.start, end);
    // A challenge level's late frames pay for the cubes its shots knocked loose, not for shots.
    if (cost.early > 0.0 && cost.late > 0.0 && l.map != "challenge")
      worstShotRatio = std::max(worstShotRatio, cost.late / cost.early);
    char early[16] = "-", late[16] = "-";
    if (cost.early > 0.0) std::snprintf(early, sizeof early, "%.3f", cost.early * 1000.0);
    if (cost.late > 0.0) std::snprintf(late, sizeof late, "%.3f", cost.late * 1000.0);
    if (frames < kWindow) {
      std::printf("%-6zu %-14s %7ld %9.1f %12s %12s %7s %6d %6d %9s %9s\n", i + 1, l.map.c_str(), frames, all, "-", "-",
                  "-", l.peakShots, l.peakTriggerPairs, early, late);
      continue;
    }
    auto windowMs = [&](long from) {
      double s = 0.0;
      for (long k = from; k < from + kWindow; ++k) s += frameMs[static_cast<size_t>(k)];
      return s;
    };
    const double first = windowMs(l.start);
    double worst = first;
    for (long from = l.start; from + kWindow <= end; from += 50) worst = std::max(worst, windowMs(from));
    const double ratio = first > 0.0 ? worst / first : 0.0;
    worstRatio = std::max(worstRatio, ratio);
    std::printf("%-6zu %-14s %7ld %9.1f %12.2f %12.2f %7.2f %6d %6d %9s %9s\n", i + 1, l.map.c_str(), frames, all, first,
                worst, ratio, l.peakShots, l.peakTriggerPairs, early, late);
  }
  // The hitches a player would see: the slowest frames, with the level they fell in.
  std::vector<size_t> slowest(frameMs.size());
  for (size_t k = 0; k < slowest.size(); ++k) slowest[k] = k;
  const size_t shown = std::min<size_t>(5, slowest.size());
  std::partial_sort(slowest.begin(), slowest.begin() + static_cast<long>(shown), slowest.end(),
                    [&](size_t a, size_t b) { return frameMs[a] > frameMs[b]; });
  for (size_t k = 0; k < shown; ++k) {
    const long frame = static_cast<long>(slowest[k]);
    size_t level = 0;
    for (size_t i = 0; i < levels.size(); ++i)
      if (levels[i].start <= frame) level = i + 1;
    std::printf("slow frame %ld: %.3f ms, level %zu (%s), %d shots in flight\n", frame, frameMs[slowest[k]], level,
                level > 0 ? levels[level - 1].map.c_str() : "-", frameShots[slowest[k]]);
  }
  std::printf("worst 500-frame window / the level's first 500 frames: %.2f\n", worstRatio);
  std::printf("a live shot's cost a frame, late / early in a level's firing (worst battle level): %.2f\n",
              worstShotRatio);
  std::printf("frame update: median %.3f ms, p99 %.3f ms, worst %.3f ms\n", Percentile(frameMs, 0.5),
              Percentile(frameMs, 0.99), Percentile(frameMs, 1.0));
  std::printf("CPU in frames: %.2f s; real-time ratio %.0f x\n", cpuMs / 1000.0,
              cpuMs > 0.0 ? gameSeconds / (cpuMs / 1000.0) : 0.0);
}
}  // namespace

int main(int argc, char** argv) {
  const char* which = argc > 1 ? argv[1] : "";
  const bool all = *which == '\0';
  if (!all && std::strcmp(which, "stress") != 0 && std::strcmp(which, "long") != 0) {
    std::fprintf(stderr, "usage: battle_bench [stress [silent|firing]|long]\n");
    return 2;
  }
  if (all || std::strcmp(which, "stress") == 0) StressBattle(!all && argc > 2 ? argv[2] : "");
  if (all || std::strcmp(which, "long") == 0) LongBattle();
  return 0;
}
