// Frame cost of a full board: up to 6,000 rounded cubes of four colours, 300 small spheres, soft
// shadows, the spot light and a full interface, drawn offscreen (SDL_VIDEODRIVER=offscreen
// works without a display) at the default window size, in both render tiers (the first
// argument: 0 full, 1 cheap, the tier software OpenGL gets by itself). BM_UiFrame is the same
// interface over an empty scene. Reports draw calls, which must not grow with the number of
// cubes, the heap allocations a frame (operator new; none once warmed up), and the renderer's
// name. BM_Screens reports the draw calls of each of the game's screens.
//
// On a machine without a GPU driver this measures Mesa's llvmpipe; elsewhere force it with
// LIBGL_ALWAYS_SOFTWARE=1. The goals read off one run: the cheap 400-cube frame at most twice
// the cheap UI frame, the cheap 3,000-cube frame at most three times the cheap 300-cube frame.
//
// `render_bench --draw SCENE FRAMES [full]` draws one scene (ui, or a number of cubes) FRAMES
// times after the warm-up, in the cheap tier unless full is given, and exits: under
// `LP_NUM_THREADS=0 valgrind --tool=callgrind` a run of N frames less a run of 0 frames counts
// N frames' instructions, whatever the machine's load (the benchmarks' own timing loop repeats
// its set-up a varying number of times, shader compiling included). With CUBEFRONT_SCREEN_SHOTS=DIR
// it saves the last frame as DIR/draw_<scene>_<tier>.png.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/game_manager.hpp"
#include "meta/result_ui.hpp"
#include "meta/settings_ui.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "platform/app/engine.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/window.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/light.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/app/standard_systems.hpp"
#include "platform/core/random.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/store/player_prefs.hpp"
#include "scene/game_scene.hpp"
#include "support/allocation_counter.hpp"

namespace {

GameObject* Solid(Scene& s, Mesh::Primitive p, const std::shared_ptr<Material>& m, Vector3 pos, Vector3 scale) {
  GameObject* go = s.CreateGameObject("Solid");
  go->transform()->SetPosition(pos);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<MeshFilter>(Mesh::BuiltIn(p));
  go->AddComponent<MeshRenderer>(m);
  return go;
}

GameObject* Widget(Scene& s, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
  GameObject* go = s.CreateGameObject("Widget", parent);
  go->AddComponent<RectTransform>()->AnchorAt(anchor, pos, size);
  return go;
}

void BuildInterface(Scene& s);

void BuildBoard(Scene& s, int cubes, int spheres) {
  GameObject* cam = s.CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 70, -55});
  cam->transform()->SetEulerAngles({52, 0, 0});
  cam->AddComponent<Camera>()->fieldOfView = 60.0f;

  GameObject* sun = s.CreateGameObject("Sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>(Light::Type::Directional);
  GameObject* spot = s.CreateGameObject("Spot");
  spot->transform()->SetPosition({0, 30, 0});
  spot->transform()->SetEulerAngles({90, 0, 0});
  auto* sl = spot->AddComponent<Light>(Light::Type::Spot);
  sl->intensity = 8.0f;
  sl->spotAngle = 60.0f;
  sl->range = 60.0f;

  const Color colors[4] = {Color::FromBytes(255, 206, 38), Color::FromBytes(52, 132, 245), Color::FromBytes(240, 72, 72),
                           Color::FromBytes(72, 200, 96)};
  std::shared_ptr<Material> mats[4];
  for (int i = 0; i < 4; ++i) mats[i] = std::make_shared<Material>(colors[i]);
  Solid(s, Mesh::Primitive::Plane, std::make_shared<Material>(Color(0.9f, 0.9f, 0.92f)), {0, 0, 0}, {12, 1, 12})
      ->GetComponent<MeshRenderer>()
      ->castShadows = false;
  const int side = 1;
  int columns = 1;
  while (columns * columns < cubes) ++columns;
  for (int i = 0; i < cubes; ++i) {
    int x = i % columns, z = i / columns;
    int owner = (x * 2 / columns) + 2 * (z * 2 / columns);
    GameObject* go = Solid(s, Mesh::Primitive::RoundedCube, mats[owner & 3],
                           {(x - columns / 2) * 1.05f * side, 0.5f, (z - columns / 2) * 1.05f * side}, Vector3(1.0f));
    if (i % 11 == 0) go->GetComponent<MeshRenderer>()->SetColorOverride(Color(1.0f, 0.95f, 0.8f));
  }
  auto ball = std::make_shared<Material>(Color(0.2f, 0.2f, 0.25f));
  for (int i = 0; i < spheres; ++i)
    Solid(s, Mesh::Primitive::Sphere, ball, {(i % 20 - 10) * 2.5f, 3.0f + (i / 20) * 0.5f, (i / 20 - 7) * 3.0f}, Vector3(0.4f));
  BuildInterface(s);
}

// A full interface: top bar, labels, a share bar of four fills, buttons, a panel of icons.
void BuildInterface(Scene& s) {
  const Color colors[4] = {Color::FromBytes(255, 206, 38), Color::FromBytes(52, 132, 245), Color::FromBytes(240, 72, 72),
                           Color::FromBytes(72, 200, 96)};
  auto* canvas = Canvas::Create(s, "Canvas");
  Transform* root = canvas->transform();
  Widget(s, root, {0.5f, 1}, {0, -60}, {1000, 110})->AddComponent<Image>(Color(0.2f, 0.25f, 0.35f, 0.8f))->cornerRadius = 40;
  auto* level = Widget(s, root, {0.5f, 1}, {0, -60}, {600, 100})->AddComponent<Text>("Level 24");
  level->fontSize = 64;
  level->bold = true;
  for (int i = 0; i < 4; ++i) {
    auto* fill = Widget(s, root, {0.5f, 1}, {-375.0f + 250 * i, -200}, {240, 40})->AddComponent<Image>(colors[i]);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0.25f + 0.2f * i;
    auto* name = Widget(s, root, {0.5f, 1}, {-375.0f + 250 * i, -260}, {240, 60})->AddComponent<Text>("Player " + std::to_string(i));
    name->fontSize = 36;
  }
  for (int i = 0; i < 3; ++i) {
    GameObject* b = Widget(s, root, {0.5f, 0}, {-330.0f + 330 * i, 200}, {300, 140});
    b->AddComponent<Image>(Color(1.0f, 0.78f, 0.2f))->cornerRadius = 50;
    b->AddComponent<Button>();
    auto* caption = Widget(s, b->transform(), {0.5f, 0.5f}, {0, 0}, {300, 140})->AddComponent<Text>("BUTTON");
    caption->fontSize = 48;
    caption->bold = true;
    caption->outlineWidth = 3;
  }
  for (int i = 0; i < 12; ++i) {
    auto* icon = Widget(s, root, {0, 0.5f}, {80.0f + 80 * (i % 12), 0}, {64, 64})->AddComponent<Image>(colors[i % 4]);
    icon->type = Image::Type::Filled;
    icon->fillMethod = Image::FillMethod::Radial360;
    icon->fillAmount = (i + 1) / 12.0f;
  }
}

// A hidden offscreen window at the default size, without vsync, to draw into (no display needed).
auto OpenBenchWindow(std::string& error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Window::Options o;
  o.hidden = true;
  o.vsync = false;
  return Window::Open(o, error);
}

// The same for a benchmark, which is skipped without one.
auto OpenHiddenWindow(benchmark::State& state) {
  std::string error;
  auto window = OpenBenchWindow(error);
  if (!window) state.SkipWithError(("no window: " + error).c_str());
  return window;
}

// Draws frames of the scene the builder makes, in the tier of the benchmark's first argument.
void DrawFrames(benchmark::State& state, const std::function<void(Scene&)>& build) {
  auto window = OpenHiddenWindow(state);
  if (!window) return;
  const RenderTierRequest tier = state.range(0) == 1 ? RenderTierRequest::Cheap : RenderTierRequest::Full;
  {
    Engine engine;
    GlRenderer renderer(tier);
    if (!renderer.ok()) {
      state.SkipWithError(renderer.error().c_str());
      return;
    }
    engine.LoadScene(build);
    for (int i = 0; i < 3; ++i) {  // uploads and warm-up
      engine.Step();
      renderer.Render();
    }
    renderer.Finish();
    // Everything the process allocates through operator new while frames are drawn: ours, and
    // the driver's C++ parts (shader compiles are over after the warm-up).
    const long allocsBefore = bench::Allocations();
    for (auto _ : state) {
      engine.Step();
      renderer.Render();
      renderer.Finish();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - allocsBefore) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    const GlRenderer::Stats& st = renderer.stats();
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["mesh_batches"] = st.meshBatches;
    state.counters["ui_draw_calls"] = st.uiDrawCalls;
    state.counters["instances"] = st.instances;
    state.counters["triangles"] = static_cast<double>(st.triangles);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(std::string(RenderTiers::Name(renderer.tier())) + " tier on " + renderer.driverName());
    engine.UnloadScene();
  }
}

void BM_BoardFrame(benchmark::State& state) {
  const int cubes = static_cast<int>(state.range(1));
  DrawFrames(state, [cubes](Scene& s) { BuildBoard(s, cubes, 300); });
}
BENCHMARK(BM_BoardFrame)
    ->ArgsProduct({{0, 1}, {300, 400, 3000, 6000}})
    ->ArgNames({"cheap", "cubes"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_UiFrame(benchmark::State& state) {
  DrawFrames(state, [](Scene& s) { BuildInterface(s); });
}
BENCHMARK(BM_UiFrame)->Arg(0)->Arg(1)->ArgName("cheap")->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's own screens, each drawn over the running game in the tier of the argument: its UI
// draw calls and the whole frame's. With CUBEFRONT_SCREEN_SHOTS=DIR it also saves each screen
// as DIR/<name>.png.
void BM_Screens(benchmark::State& state) {
  auto window = OpenHiddenWindow(state);
  if (!window) return;
  PlayerPrefs::store().OpenInMemory();
  Keys::Coin.Set(1234);
  Keys::LevelSpeedUp.Set(2);
  Keys::PercentUnlockTurret.Set(40);
  Random::InitState(3);
  const char* shots = std::getenv("CUBEFRONT_SCREEN_SHOTS");
  {
    Engine engine;
    StandardSystems systems(engine);
    GlRenderer renderer(state.range(0) == 1 ? RenderTierRequest::Cheap : RenderTierRequest::Full);
    if (!renderer.ok()) {
      state.SkipWithError(renderer.error().c_str());
      return;
    }
    GameSetup setup;
    setup.autoplay = true;
    engine.LoadScene([&](Scene& s) { BuildGameScene(s, setup); });
    auto run = [&](float seconds) {
      for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) engine.Step(Engine::kHeadlessFrame);
    };
    auto ui = [] { return UIManager::Instance; };
    GameManager* gm = nullptr;
    engine.RunUntil([&] { return (gm = GameManager::Instance) && gm->isShopping && gm->isLoadingMap; }, 600);
    // The pilot waits while the menus are looked at, then plays the battle. The menus' own pilot
    // stays off throughout: it would open the shop over the main menu and tap the end screens on.
    GameObject* pilot = engine.scene().Find("Autopilot");
    pilot->SetActive(false);
    engine.scene().Find("MenuPilot")->SetActive(false);
    run(1.3f);

    struct Screen {
      const char* name;
      std::function<void()> open;
      float settle;
    };
    const Screen screens[] = {
        {"main_menu", [] {}, 0.2f},
        {"settings", [&] { ui()->OnClick_OpenSettingsUI(); }, 0.3f},
        {"shop", [&] { ui()->settingsUI->OnClick_Exit(); ui()->OnClick_OpenShop(); }, 0.3f},
        {"ranking", [&] { ui()->OnClick_CloseShop(); ui()->OnClick_OpenResultUI(); }, 2.7f},
        {"in_game", [&] { ui()->resultUI->OnClick_NextLevel(); pilot->SetActive(true); }, 4.5f},
        // From here the battle is left where it stands, so its own end cannot replace the screen;
        // its clock stops as a decided level's does.
        {"complete", [&] { pilot->SetActive(false); engine.scene().Find("CanonDiceGame")->SetActive(false);
                           GameManager::Instance->StopTimerGame(); ui()->ShowCompleteUI(false); }, 1.5f},
        {"level_bonus", [&] { ui()->Disable_All_Menu(); ui()->ShowCompleteUI(true); }, 0.5f},
        {"fail", [&] { ui()->Show_FailUI(false); }, 1.2f},
    };
    int busiest = 0, busiestAll = 0;
    for (const Screen& sc : screens) {
      sc.open();
      run(sc.settle);
      renderer.Render();
      const GlRenderer::Stats& st = renderer.stats();
      state.counters[std::string(sc.name) + "_ui"] = st.uiDrawCalls;
      state.counters[std::string(sc.name) + "_all"] = st.drawCalls;
      busiest = std::max(busiest, st.uiDrawCalls);
      busiestAll = std::max(busiestAll, st.drawCalls);
      if (shots) renderer.ReadPixels().SavePNG(std::string(shots) + "/" + sc.name + ".png");
    }
    state.counters["busiest_ui"] = busiest;
    state.counters["busiest_all"] = busiestAll;
    ui()->ShowCompleteUI(false);
    for (auto _ : state) {
      engine.Step(Engine::kHeadlessFrame);
      renderer.Render();
      renderer.Finish();
    }
    engine.UnloadScene();
  }
  PlayerPrefs::store().OpenInMemory();
}
BENCHMARK(BM_Screens)->Arg(0)->Arg(1)->ArgName("cheap")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

// The console report, keeping each run's real time and counters for the goals read off it.
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  // Coloured only on a terminal, as the library's own report is.
  GoalReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  struct Figures {
    double ms = 0.0;
    std::map<std::string, double> counters;
  };
  std::map<std::string, Figures> runs;

  void ReportRuns(const std::vector<Run>& report) override {
    for (const Run& r : report) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
      Figures& f = runs[r.benchmark_name()];
      f.ms = r.GetAdjustedRealTime();  // in the benchmark's unit: milliseconds
      for (const auto& [name, c] : r.counters) f.counters[name] = c.value;
    }
    ConsoleReporter::ReportRuns(report);
  }

  const Figures* Find(const std::string& name) const {
    auto it = runs.find(name);
    return it == runs.end() ? nullptr : &it->second;
  }

  // The goals, each from figures of this one run; a figure whose benchmark did not run is left out.
  void PrintGoals() const {
    std::printf("\nGoals (cheap tier, this run):\n");
    const Figures* ui = Find("BM_UiFrame/cheap:1/real_time");
    const Figures* c300 = Find("BM_BoardFrame/cheap:1/cubes:300/real_time");
    const Figures* c400 = Find("BM_BoardFrame/cheap:1/cubes:400/real_time");
    const Figures* c3000 = Find("BM_BoardFrame/cheap:1/cubes:3000/real_time");
    const Figures* screens = Find("BM_Screens/cheap:1/iterations:30/real_time");
    if (c400 && ui && ui->ms > 0.0)
      std::printf("  400-cube frame / UI-only frame: %.2f (at most 2)\n", c400->ms / ui->ms);
    if (c3000 && c300 && c300->ms > 0.0)
      std::printf("  3,000-cube frame / 300-cube frame: %.2f (at most 3)\n", c3000->ms / c300->ms);
    if (c400) std::printf("  400-cube frame: %.2f ms (under 16.7)\n", c400->ms);
    if (screens) {
      auto counter = [&](const char* n) {
        auto it = screens->counters.find(n);
        return it == screens->counters.end() ? -1.0 : it->second;
      };
      std::printf("  busiest screen's UI draw calls: %.0f (at most 20)\n", counter("busiest_ui"));
      std::printf("  busiest screen's whole-frame draw calls: %.0f (at most 30)\n", counter("busiest_all"));
    }
  }
};

// See --draw at the top.
int DrawOnly(const std::string& scene, int frames, bool full) {
  std::string error;
  auto window = OpenBenchWindow(error);
  if (!window) {
    std::fprintf(stderr, "no window: %s\n", error.c_str());
    return 1;
  }
  const int cubes = scene == "ui" ? 0 : std::atoi(scene.c_str());
  if (scene != "ui" && cubes <= 0) {
    std::fprintf(stderr, "--draw takes ui or a number of cubes, not %s\n", scene.c_str());
    return 2;
  }
  Engine engine;
  GlRenderer renderer(full ? RenderTierRequest::Full : RenderTierRequest::Cheap);
  if (!renderer.ok()) {
    std::fprintf(stderr, "%s\n", renderer.error().c_str());
    return 1;
  }
  engine.LoadScene([cubes](Scene& s) {
    if (cubes > 0) BuildBoard(s, cubes, 300);
    else BuildInterface(s);
  });
  for (int i = 0; i < 3 + frames; ++i) {  // as the benchmarks: three frames of warm-up
    engine.Step();
    renderer.Render();
    renderer.Finish();
  }
  if (const char* shots = std::getenv("CUBEFRONT_SCREEN_SHOTS"))
    renderer.ReadPixels().SavePNG(std::string(shots) + "/draw_" + scene + (full ? "_full" : "_cheap") + ".png");
  engine.UnloadScene();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--draw")
    return DrawOnly(argv[2], std::atoi(argv[3]), argc >= 5 && std::string(argv[4]) == "full");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintGoals();
  benchmark::Shutdown();
  return 0;
}
