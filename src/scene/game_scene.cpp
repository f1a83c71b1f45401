#include "scene/game_scene.hpp"

#include "battle/canon_dice_game.hpp"
#include "board/battle_layers.hpp"
#include "scene/battle_messages.hpp"
#include "scene/battle_wiring.hpp"
#include "scene/board_prefabs.hpp"
#include "scene/challenge_prefabs.hpp"
#include "board/pool_manager.hpp"
#include "scene/autopilot.hpp"
#include "maps/map_library.hpp"
#include "players/player.hpp"
#include "scene/pause_prefab.hpp"
#include "scene/player_prefabs.hpp"
#include "scene/shot_prefabs.hpp"
#include "scene/menu_pilot.hpp"
#include "game/app_info.hpp"
#include "game/camera_control.hpp"
#include "game/developer_keys.hpp"
#include "game/game_manager.hpp"
#include "game/game_switches.hpp"
#include "game/setting_game.hpp"
#include "meta/audio_manager.hpp"
#include "meta/data_manager.hpp"
#include "meta/ui_manager.hpp"
#include "meta/vibration_manager.hpp"
#include "modes/challenge/challenge_game.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "platform/assets/content.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/light.hpp"
#include "platform/services/simulated_publisher.hpp"
#include "platform/services/simulated_review.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "players/plus_map.hpp"
#include "platform/app/state_dump.hpp"
#include "scene/state_report.hpp"
#include "scene/ui_builder.hpp"
#include "services/ad_manager.hpp"
#include "services/rate_us_manager.hpp"
#include "services/velmora_manager.hpp"

namespace {
using namespace UIBuilder;

// Bounce and pop-in curves shared by cubes, cannons and effects.
void SetCurves(GameManager& gm) {
  // Hit bounce: up and back down, starting and ending at 0.
  gm.animCurve = AnimationCurve({{0.0f, 0.0f, 0.0f, 4.0f}, {0.35f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -1.5f, 0.0f}});
  // Pop-in of cubes: overshoots a little and settles at 1.
  gm.animCurve2 = AnimationCurve({{0.0f, 0.0f, 0.0f, 3.0f}, {0.6f, 1.12f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  // Pop-in of cannons.
  gm.animCurve3 = AnimationCurve({{0.0f, 0.0f, 0.0f, 2.5f}, {0.7f, 1.08f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  gm.animCurve4 = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
}

void LoadBotNames(GameManager& gm) {
  gm.listNameBot.assign(4, {});
  std::string error;
  std::string path = Content::Path("config/names.json");
  auto json = Content::ReadJson(path, error);
  if (json && json->is_object()) {
    for (int id = 0; id < 4; ++id) {
      auto it = json->find(std::to_string(id));
      if (it == json->end() || !it->is_array()) continue;
      for (const auto& n : *it)
        if (n.is_string() && !n.get<std::string>().empty()) gm.listNameBot[id].nameArray.push_back(n.get<std::string>());
    }
  } else {
    Log::Warning((json ? path + ": expected an object of name lists" : error) + "; plain names are used");
  }
  static const char* fallback[] = {"You", "Blue", "Red", "Green"};
  for (int id = 0; id < 4; ++id)
    if (gm.listNameBot[id].nameArray.empty()) gm.listNameBot[id].nameArray.push_back(fallback[id]);
}

struct Interface {
  Text* levelText = nullptr;
  Text* startText = nullptr;
  Text* nameLevelText = nullptr;
  Text* timerGameText = nullptr;
  GameObject* levelBar = nullptr;
  GameObject* taptoplay = nullptr;
  GameObject* loadingImg = nullptr;
  GameObject* tutorial = nullptr;
  GameObject* nameGame[2] = {nullptr, nullptr};
  GameObject* vibrationBtn = nullptr;
  GameObject* crossPromo = nullptr;
  Text* abVersion = nullptr;
  std::vector<RectTransform*> topUI;
};

// The six full-screen panels and the labels the game flow drives.
Interface BuildInterface(Scene& scene, UIManager& ui) {
  Interface out;
  GameObject* canvas = MakeCanvas(scene, "Canvas", 0);
  Transform* root = canvas->transform();
  const Vector2 top(0.5f, 1.0f), bottom(0.5f, 0.0f), centre(0.5f, 0.5f);

  // Main menu: title, tap-to-play, the start button.
  ui.MainMenuUI = Panel(scene, root, "MainMenuUI", Color::clear());
  Transform* menu = ui.MainMenuUI->transform();
  out.nameGame[0] = Label(scene, menu, "Title", "CUBEFRONT", top, Vector2(0, -285), Vector2(1000, 150), 128,
                          Palette::Paper)->gameObject();
  Outline(out.nameGame[0]->GetComponent<Text>());
  out.nameGame[1] = Label(scene, menu, "TitleBonus", "BONUS ROUND", top, Vector2(0, -285), Vector2(1000, 150), 112,
                          Palette::Accent)->gameObject();
  Outline(out.nameGame[1]->GetComponent<Text>());
  out.taptoplay = Label(scene, menu, "TapToPlay", "Tap START to play", bottom, Vector2(0, 170), Vector2(900, 80), 50,
                        Palette::Paper)->gameObject();
  Outline(out.taptoplay->GetComponent<Text>());
  Button* start = ButtonWithCaption(scene, menu, "StartButton", "LOADING", bottom, Vector2(0, 330), Vector2(560, 170),
                                    Palette::Accent, [] {
                                      if (GameManager::Instance) GameManager::Instance->OnClick_StartGame();
                                    });
  out.startText = start->transform()->GetChild(0)->gameObject()->GetComponent<Text>();
  out.crossPromo = Box(scene, menu, "CrossPromo", Vector2(0.0f, 1.0f), Vector2(60, -60), Vector2(150, 150),
                       Palette::Shade, 30)->gameObject();
  out.crossPromo->GetComponent<RectTransform>()->SetPivot(Vector2(0.0f, 1.0f));
  Label(scene, out.crossPromo->transform(), "CrossPromoLabel", "More\ngames", centre, Vector2(0.0f), Vector2(150, 150),
        34, Palette::Paper);
  out.crossPromo->SetActive(false);

  // In-game: control hints and the settings button's vibration switch.
  ui.InGameUI = Panel(scene, root, "InGameUI", Color::clear());
  Transform* inGame = ui.InGameUI->transform();
  ui.dragToAim = Label(scene, inGame, "DragToAim", "Drag from your cannon to throw your die", bottom, Vector2(0, 130),
                       Vector2(1000, 80), 46, Palette::Paper)->gameObject();
  Outline(ui.dragToAim->GetComponent<Text>());
  ui.dragToAim->SetActive(false);
  ui.swipeLeftRightToShoot = Label(scene, inGame, "SwipeToShoot", "Swipe left and right to aim your barrels", bottom,
                                   Vector2(0, 130), Vector2(1000, 120), 46, Palette::Paper)->gameObject();
  Outline(ui.swipeLeftRightToShoot->GetComponent<Text>());
  ui.swipeLeftRightToShoot->SetActive(false);
  out.tutorial = Label(scene, inGame, "Tutorial", "Your cannon is yellow. Drag to throw!", bottom, Vector2(0, 250),
                       Vector2(1000, 80), 50, Palette::Accent)->gameObject();
  Outline(out.tutorial->GetComponent<Text>());
  out.tutorial->SetActive(false);
  out.vibrationBtn = ButtonWithCaption(scene, inGame, "VibrationButton", "Vibration", Vector2(1.0f, 1.0f),
                                       Vector2(-150, -330), Vector2(240, 90), Palette::Shade, [] {
                                         if (VibrationManager::Instance) VibrationManager::Instance->SetVibration();
                                       })->gameObject();
  out.abVersion = Label(scene, inGame, "GroupLabel", "", Vector2(0.0f, 0.0f), Vector2(120, 40), Vector2(220, 40), 26,
                        Palette::Paper, Text::Alignment::MiddleLeft, false);

  // End-of-level screens: a caption and the button that leads on.
  auto endScreen = [&](const char* name, const char* caption, const Color& colour, const char* buttonText,
                       std::function<void()> next) {
    GameObject* panel = Panel(scene, root, name, Palette::Shade);
    Box(scene, panel->transform(), std::string(name) + "Card", centre, Vector2(0, 120), Vector2(900, 620), Palette::Paper,
        60);
    Label(scene, panel->transform(), std::string(name) + "Caption", caption, centre, Vector2(0, 280), Vector2(860, 150),
          104, colour);
    ButtonWithCaption(scene, panel->transform(), std::string(name) + "Next", buttonText, centre, Vector2(0, -60),
                      Vector2(520, 160), colour, std::move(next));
    panel->SetActive(false);
    return panel;
  };
  auto claim = [] {
    if (UIManager::Instance) UIManager::Instance->OnClick_Claim();
  };
  ui.CompleteUI = endScreen("CompleteUI", "LEVEL COMPLETE", Palette::Good, "NEXT", claim);
  ui.CompleteLevelBonusUI = endScreen("CompleteLevelBonusUI", "BONUS COMPLETE", Palette::Good, "CLAIM", claim);
  // A lost level is cleared before the next set-up: the cannons that survived and the shots still
  // in flight would otherwise play on into it, and a stray shot could win the new level unplayed.
  auto leaveFailedLevel = [] {
    if (GameManager::Instance && GameManager::Instance->canonDiceGame)
      GameManager::Instance->canonDiceGame->ClearLevel_WhenFail();
    if (UIManager::Instance) UIManager::Instance->OnClick_Claim();
  };
  ui.FailUI = endScreen("FailUI", "LEVEL FAILED", Palette::Bad, "TRY AGAIN", leaveFailedLevel);
  ui.FailLevelBonusUI = endScreen("FailLevelBonusUI", "BONUS MISSED", Palette::Bad, "CONTINUE", leaveFailedLevel);

  // Always on top of the panels: the level bar, the timer, the level-name banner, the loading cover.
  Image* bar = Box(scene, root, "LevelBar", top, Vector2(0, -130), Vector2(520, 110), Palette::Shade, 55);
  out.levelBar = bar->gameObject();
  out.levelText = Label(scene, bar->transform(), "LevelText", "Level 1", centre, Vector2(0.0f), Vector2(520, 110), 60,
                        Palette::Paper);
  out.topUI.push_back(bar->gameObject()->GetComponent<RectTransform>());
  out.timerGameText = Label(scene, root, "TimerText", "", top, Vector2(0, -250), Vector2(400, 100), 72, Palette::Paper);
  Outline(out.timerGameText);
  out.timerGameText->gameObject()->SetActive(false);
  out.topUI.push_back(out.timerGameText->gameObject()->GetComponent<RectTransform>());
  out.nameLevelText = Label(scene, root, "LevelNameBanner", "", centre, Vector2(0, 420), Vector2(1000, 140), 96,
                            Palette::Accent);
  Outline(out.nameLevelText);
  out.nameLevelText->gameObject()->SetActive(false);
  GameObject* loading = Panel(scene, root, "LoadingCover", Color(0.35f, 0.62f, 0.92f, 1.0f));
  Label(scene, loading->transform(), "LoadingLabel", "CUBEFRONT", centre, Vector2(0, 80), Vector2(1000, 170), 140,
        Palette::Paper);
  Label(scene, loading->transform(), "LoadingHint", "Loading...", centre, Vector2(0, -80), Vector2(800, 80), 52,
        Palette::Paper, Text::Alignment::MiddleCenter, false);
  out.loadingImg = loading;
  return out;
}
}  // namespace

void BuildGameScene(Scene& scene, const GameSetup& setup) {
  DeveloperKeys::enabled = setup.dev;

  auto* settings = scene.CreateGameObject("SettingGame")->AddComponent<SettingGame>();
  scene.CreateGameObject("AppInfo")->AddComponent<AppInfo>();
  auto* publisher = scene.CreateGameObject("Publisher")->AddComponent<SimulatedPublisher>();
  publisher->LoadConfig(Content::Path("config/publisher.json"));
  scene.CreateGameObject("Review")->AddComponent<SimulatedReview>();
  scene.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
  scene.CreateGameObject("VibrationManager")->AddComponent<VibrationManager>();
  scene.CreateGameObject("DataManager")->AddComponent<DataManager>();
  scene.CreateGameObject("AdManager")->AddComponent<AdManager>();
  scene.CreateGameObject("RateUsManager")->AddComponent<RateUsManager>();

  // Camera: the rig is the battle's camera offset node, moved to each map's framing; the camera
  // node under it moves between the menu and play poses.
  GameObject* rig = scene.CreateGameObject("OffsetCamera");
  GameObject* camObject = scene.CreateGameObject("Main Camera", rig->transform());
  camObject->tag = "MainCamera";
  auto* camera = camObject->AddComponent<Camera>();
  camera->backgroundColor = Color(0.55f, 0.80f, 0.96f, 1.0f);
  auto* cameraControl = camObject->AddComponent<CameraControl>();
  cameraControl->targetCamera = camera;
  struct Pose {
    Vector3 position, euler;
  } poses[] = {
      {{0, 6, -6}, {8, 0, 0}},    // country-map menu
      {{0, 2, 0}, {0, 0, 0}},     // play: the map's own framing, raised so the top bar stays clear
      {{0, 5, -7}, {-4, 0, 0}},   // bitmap and bonus menu: a step back
      {{0, 8, -8}, {6, 0, 0}},    // world-map menu
  };
  for (int i = 0; i < 4; ++i) {
    GameObject* marker = scene.CreateGameObject("CameraPose" + std::to_string(i), rig->transform());
    marker->transform()->SetLocalPosition(poses[i].position);
    marker->transform()->SetLocalEulerAngles(poses[i].euler);
    cameraControl->cameraAnimation.push_back(marker->transform());
  }

  // A high sun from behind the user's side gives soft shadows that fall away from the camera.
  GameObject* sun = scene.CreateGameObject("Sun");
  sun->transform()->SetEulerAngles(Vector3(50, -30, 0));
  auto* sunLight = sun->AddComponent<Light>(Light::Type::Directional);
  sunLight->intensity = 1.05f;
  sunLight->color = Color(1.0f, 0.97f, 0.92f, 1.0f);

  GameObject* battle = scene.CreateGameObject("CanonDiceGame");
  auto* cdg = battle->AddComponent<CanonDiceGame>();
  cdg->offsetCamera = rig->transform();
  // The stage light rides with the camera's framing and fades in when a level starts.
  GameObject* stage = scene.CreateGameObject("StageLight", rig->transform());
  auto* stageLight = stage->AddComponent<Light>(Light::Type::Spot);
  stageLight->spotAngle = 70.0f;
  stageLight->range = 90.0f;
  stageLight->intensity = 0.0f;
  stageLight->shadows = Light::Shadows::None;
  cdg->spotLight = stageLight;
  cdg->mapObject = scene.CreateGameObject("Map", battle->transform());
  cdg->plusMap = scene.CreateGameObject("PlusMap", battle->transform())->AddComponent<PlusMap>();
  cdg->pixelArt = scene.CreateGameObject("PixelArt")->AddComponent<PixelArt>();

  // The maps: records compiled from our pictures at build time. The battle controller points
  // into the library, which lives as long as the scene.
  auto library = std::make_shared<MapLibrary>();
  library->Load();
  for (const std::string& e : library->errors) Log::Warning(e);
  BoardPrefabs::AssignMapLists(*cdg, *library);
  scene.OnTeardown([library] {});

  // Board pieces, cannons, dice, plus objects and shots, with their pools and tables.
  auto playerLooks = PlayerPrefabs::CreateLooks();
  scene.Instantiate([&](Scene& s, Transform*) {
    GameObject* go = s.CreateGameObject("PoolManager");
    auto* pools = go->AddComponent<PoolManager>();
    PlayerPrefabs::AddPools(*pools, playerLooks);
    ChallengePrefabs::AddPools(*pools);
    return go;
  });
  if (PhysicsWorld* world = PhysicsWorld::current())
    BattleLayers::SetCollisionMatrix(*world);
  else
    Log::Error("the battle was built without a physics world, so its layer rules are missing: "
               "add the engine's systems before building the scene");
  BoardPrefabs::BuildBoardPieces(scene, *cdg, battle->transform());
  PlayerPieces players = PlayerPrefabs::BuildPlayerPieces(scene, *cdg, playerLooks, battle->transform());
  ShotPieces shots = ShotPrefabs::BuildShotPieces(scene, *cdg, battle->transform());
  ChallengeGame* challenge = ChallengePrefabs::BuildChallenge(scene, *cdg, playerLooks, camObject->transform(), battle->transform());
  for (Player* p : players.cannons) p->shield = shots.shieldTemplate;
  challenge->player->shield = shots.shieldTemplate;
  CheckBattleWiring(*cdg);

  auto* ui = scene.CreateGameObject("UIManager")->AddComponent<UIManager>();
  Interface face = BuildInterface(scene, *ui);
  BattleMessages::Build(scene, *cdg, ui->InGameUI->transform());
  settings->vibrationBtn = face.vibrationBtn;
  cameraControl->topUI = face.topUI;
  cameraControl->vmCrossPromo = face.crossPromo->GetComponent<RectTransform>();

  auto* gm = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
  gm->cameraControl = cameraControl;
  gm->canonDiceGame = cdg;
  gm->nameGame[0] = face.nameGame[0];
  gm->nameGame[1] = face.nameGame[1];
  gm->tutorial = face.tutorial;
  gm->taptoplay = face.taptoplay;
  gm->loadingImg = face.loadingImg;
  gm->levelBar = face.levelBar;
  gm->levelText = face.levelText;
  gm->startText = face.startText;
  gm->nameLevelText = face.nameLevelText;
  gm->timerGameText = face.timerGameText;
  SetCurves(*gm);
  LoadBotNames(*gm);

  PausePrefab::Build(scene);

  auto* velmora = scene.CreateGameObject("VelmoraManager")->AddComponent<VelmoraManager>();
  velmora->text_AB_Version = face.abVersion;
  velmora->vmCrossPromo = face.crossPromo;

  GameSwitches::ApplyAll(GameSwitches::LoadDefaults(), settings, gm);
  GameSwitches::commandLine = setup.switches;
  GameSwitches::ApplyAll(GameSwitches::commandLine, settings, gm);

  if (setup.autoplay) {
    auto* pilot = scene.CreateGameObject("Autopilot")->AddComponent<Autopilot>();
    RectTransform* startRect = face.startText->transform()->parent()->gameObject()->GetComponent<RectTransform>();
    pilot->startButtonScreenPosition = [startRect] { return ScreenCenterOf(startRect); };
    auto* menus = scene.CreateGameObject("MenuPilot")->AddComponent<MenuPilot>();
    for (GameObject* panel : {ui->CompleteUI, ui->CompleteLevelBonusUI, ui->FailUI, ui->FailLevelBonusUI})
      if (Button* b = panel->GetComponentInChildren<Button>(true)) menus->buttons.push_back(b);
  }

  int report = RegisterGameStateReport();
  scene.OnTeardown([report] { StateDump::RemoveProvider(report); });
}
