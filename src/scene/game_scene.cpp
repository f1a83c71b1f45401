/*
 * Assembles the whole game scene and connects its parts. BuildGameScene runs the steps in a fixed
 * order: services, camera rig, sun, battle, screens, then the wiring that needs several of these
 * at once, and last the switches, the optional pilots and the state report. Small structs of plain
 * pointers carry what one step made to the next, while the scene's objects own the components.
 * Things shared by pointer, such as the map libraries and the owner looks, are kept alive by empty
 * teardown callbacks that capture them. Moving a step earlier usually means it meets pointers that
 * are still null.
 */
#include "scene/game_scene.hpp"

#include <map>

#include "battle/canon_dice_game.hpp"
#include "board/face_skins.hpp"
#include "board/owner_marks.hpp"
#include "board/battle_layers.hpp"
#include "scene/battle_messages.hpp"
#include "scene/battle_wiring.hpp"
#include "scene/board_prefabs.hpp"
#include "scene/challenge_prefabs.hpp"
#include "board/pool_manager.hpp"
#include "scene/autopilot.hpp"
#include "maps/board_framing.hpp"
#include "maps/map_library.hpp"
#include "maps/world_library.hpp"
#include "scene/world_prefabs.hpp"
#include "players/player.hpp"
#include "scene/pause_prefab.hpp"
#include "scene/pixel_art_prefabs.hpp"
#include "scene/player_prefabs.hpp"
#include "scene/shot_prefabs.hpp"
#include "scene/menu_pilot.hpp"
#include "scene/owner_looks.hpp"
#include "game/app_info.hpp"
#include "game/camera_control.hpp"
#include "game/developer_keys.hpp"
#include "game/game_manager.hpp"
#include "game/game_switches.hpp"
#include "game/setting_game.hpp"
#include "meta/audio_manager.hpp"
#include "meta/colour_blind_manager.hpp"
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
#include "platform/services/simulated_ad_mediation.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "players/plus_map.hpp"
#include "platform/app/state_dump.hpp"
#include "scene/state_report.hpp"
#include "scene/screen_art.hpp"
#include "scene/screen_prefabs.hpp"
#include "scene/shop_prefabs.hpp"
#include "scene/looks_prefabs.hpp"
#include "scene/color_tuning_prefab.hpp"
#include "meta/complete_ui.hpp"
#include "meta/ui.hpp"
#include "scene/advert_prefabs.hpp"
#include "services/ad_manager.hpp"
#include "services/banner_ad_manager.hpp"
#include "services/reward_video_ad_manager.hpp"
#include "services/rate_us_manager.hpp"
#include "services/velmora_manager.hpp"

namespace {
// Bounce and pop-in curves shared by cubes, cannons and effects.
void SetCurves(GameManager& gm) {
  // Hit bounce: up and back down, starting and ending at 0.
  gm.animCurve = AnimationCurve({{0.0f, 0.0f, 0.0f, 4.0f}, {0.35f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -1.5f, 0.0f}});
  // Pop-in of cubes: overshoots a little and settles at 1.
  gm.animCurve2 = AnimationCurve({{0.0f, 0.0f, 0.0f, 3.0f}, {0.6f, 1.12f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  // Pop-in of cannons.
  gm.animCurve3 = AnimationCurve({{0.0f, 0.0f, 0.0f, 2.5f}, {0.7f, 1.08f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  // A straight line from 0 to 1, with no overshoot.
  gm.animCurve4 = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
}

// Fills one name list per player from config/names.json, where the keys "0" to "3" are player ids.
// Entries that are not text or are empty are skipped. Whatever the file holds, each of the four
// lists ends up with at least one name.
void LoadBotNames(GameManager& gm) {
  // Starts from four empty lists, so indexing by id is valid and a second call does not pile names
  // on top of the old ones.
  gm.listNameBot.assign(4, {});
  std::string error;
  std::string path = Content::Path("config/names.json");
  auto json = Content::ReadJson(path, error);
  if (json && json->is_object()) {
    for (int id = 0; id < 4; ++id) {
      auto it = json->find(std::to_string(id));
      // A missing id, or one that is not a list, is passed over and gets its plain name below. A
      // file with only the key "1" leaves players 0, 2 and 3 to the fallback.
      if (it == json->end() || !it->is_array()) continue;
      for (const auto& n : *it)
        if (n.is_string() && !n.get<std::string>().empty()) gm.listNameBot[id].nameArray.push_back(n.get<std::string>());
    }
  } else {
    // Two failures meet here: the file parsed but is not an object, which needs its own message,
    // or it could not be read, where the reader's error already says why.
    Log::Warning((json ? path + ": expected an object of name lists" : error) + "; plain names are used");
  }
  static const char* fallback[] = {"You", "Blue", "Red", "Green"};
  for (int id = 0; id < 4; ++id)
    if (gm.listNameBot[id].nameArray.empty()) gm.listNameBot[id].nameArray.push_back(fallback[id]);
}

// Everything painted in an owner's colour, for the colour-blind setting to repaint: the tones
// follow how each table was made from its owner's colour.
std::function<void(bool)> ColourBlindLooks(Scene& scene, CanonDiceGame& cdg, const PlayerLooks& players,
                                           const ShotLooks& shots, const UIManager& ui, const ScreenPrefabs::Interface& face) {
  // Collects every repaintable item in one shared object. The returned callback only switches it
  // on or off, so the tables must be complete before this function is called.
  auto looks = std::make_shared<OwnerLooks>();
  auto same = [](const Color& c) { return c; };
  // The helpers rebuild a tone from the owner's colour: alpha replaces the opacity, and shade
  // darkens and makes opaque. shade(0.9) turns a channel of 0.5 into 0.45.
  auto alpha = [](float a) { return [a](const Color& c) { return Color(c.r, c.g, c.b, a); }; };
  auto shade = [](float k) { return [k](const Color& c) { return Color(c.r * k, c.g * k, c.b * k, 1.0f); }; };
  // Gives null instead of reading past the end when a table has fewer entries than there are
  // players.
  auto at = [](const auto& table, int id) { return static_cast<size_t>(id) < table.size() ? table[static_cast<size_t>(id)] : nullptr; };
  for (int id = 0; id < 4; ++id) {
    if (cdg.boardLooks) looks->AddMaterial(at(cdg.boardLooks->m_Cube, id), id, same, true);
    looks->AddMaterial(at(shots.m_Bullet, id), id, same, true, Vector2(2.0f, 1.0f));
    looks->AddMaterial(at(shots.m_BulletTrail, id), id, alpha(0.8f));
    looks->AddMaterial(at(shots.m_lazer, id), id, [](const Color& c) { return Color::Lerp(c, Color::white(), 0.35f); });
    looks->AddMaterial(at(players.m_Turret, id), id, same);
    looks->AddMaterial(at(players.m_Trajectory, id), id, alpha(0.9f));
    // The ring's texture runs round it, so the mark repeats along the ring.
    looks->AddMaterial(at(players.m_Ring, id), id, shade(0.9f), true, Vector2(14.0f, 1.0f));
    if (RectTransform* bar = ui.barPlayers[static_cast<size_t>(id)]) looks->AddImage(bar->gameObject()->GetComponent<Image>(), id);
    // The address of the entry is handed over so that it can be recoloured in place. The colour
    // tables must therefore not be resized or replaced afterwards, or the stored address would
    // dangle.
    if (static_cast<size_t>(id) < cdg.colorPlayers.size()) looks->AddColour(&cdg.colorPlayers[static_cast<size_t>(id)], id, same);
    if (static_cast<size_t>(id) < cdg.colorFrameBullet.size())
      looks->AddColour(&cdg.colorFrameBullet[static_cast<size_t>(id)], id, [](const Color& c) { return Color::Lerp(c, Color::black(), 0.15f); });
  }
  // Face skins: each tile drawn again from the owner's colour-blind colour, with the mark; a
  // face's tiles are painted together the first time one of them is needed.
  if (cdg.boardLooks) {
    using Tiles = std::vector<std::shared_ptr<Texture2D>>;
    // A cache shared by all the tile painters, keyed by face number and owner. It sits behind a
    // shared pointer because the painters run long after this function has returned.
    auto painted = std::make_shared<std::map<std::pair<int, int>, Tiles>>();
    // Faces are stored from index 0 but numbered from 1, hence the + 1 below: faceTiles[0] is
    // redrawn as face 1.
    for (size_t face = 0; face < cdg.boardLooks->faceTiles.size(); ++face)
      for (size_t id = 0; id < cdg.boardLooks->faceTiles[face].size(); ++id) {
        const Tiles& tiles = cdg.boardLooks->faceTiles[face][id];
        for (size_t k = 0; k < tiles.size(); ++k)
          looks->AddPicture(tiles[k], [painted, f = static_cast<int>(face) + 1, owner = static_cast<int>(id), k](Texture2D& tile) {
            // The lookup creates an empty entry the first time. If tile 2 of a face is asked for
            // first, all tiles of that face are drawn and stamped here, and the others are later
            // copied from the cache.
            Tiles& safe = (*painted)[{f, owner}];
            if (safe.empty()) {
              safe = FaceSkins::Tiles(f, OwnerMarks::SafeColour(owner));
              for (auto& t : safe) OwnerMarks::Stamp(*t, owner);
            }
            // Should the redrawn face have fewer tiles than the original, the extra ones keep
            // their pixels.
            if (k < safe.size()) tile.mutablePixels() = safe[k]->pixels();
          });
      }
  }
  looks->shareBarMarks = face.shareBarMarks;
  // The callback does nothing when run; its capture holds a reference, so the looks live until the
  // scene is torn down even if the setting drops its own callback.
  scene.OnTeardown([looks] {});
  return [looks](bool on) { looks->Apply(on); };
}

// The managers and services the screens and the battle reach through their instances.
struct Services {
  // Plain pointers to components that belong to their scene objects; this struct only passes them
  // on and frees nothing.
  SettingGame* settings = nullptr;
  SimulatedPublisher* publisher = nullptr;
  AudioManager* audio = nullptr;
  VibrationManager* vibration = nullptr;
  ColourBlindManager* colourBlind = nullptr;
  DataManager* data = nullptr;
  SimulatedAdMediation* ads = nullptr;
};

// Creates each service on an object of its own. The publisher and the adverts read their
// configuration right after they are made.
Services BuildServices(Scene& scene, const GameSetup& setup) {
  Services s;
  s.settings = scene.CreateGameObject("SettingGame")->AddComponent<SettingGame>();
  scene.CreateGameObject("AppInfo")->AddComponent<AppInfo>();
  s.publisher = scene.CreateGameObject("Publisher")->AddComponent<SimulatedPublisher>();
  s.publisher->LoadConfig(Content::Path("config/publisher.json"));
  scene.CreateGameObject("Review")->AddComponent<SimulatedReview>();
  s.audio = scene.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
  s.vibration = scene.CreateGameObject("VibrationManager")->AddComponent<VibrationManager>();
  s.colourBlind = scene.CreateGameObject("ColourBlindManager")->AddComponent<ColourBlindManager>();
  s.data = scene.CreateGameObject("DataManager")->AddComponent<DataManager>();
  s.ads = scene.CreateGameObject("AdMediation")->AddComponent<SimulatedAdMediation>();
  s.ads->LoadConfig(Content::Path("config/ads.json"));
  // The command line's overrides come after ads.json, so they win over it. A bad one is reported
  // and the rest are still applied.
  for (const std::string& o : setup.ads) {
    std::string error;
    if (!s.ads->ApplyOverride(o, error)) Log::Warning(error);
  }
  scene.CreateGameObject("RewardVideoAdManager")->AddComponent<RewardVideoAdManager>();
  scene.CreateGameObject("AdManager")->AddComponent<AdManager>();
  scene.CreateGameObject("BannerAdManager")->AddComponent<BannerAdManager>();
  scene.CreateGameObject("RateUsManager")->AddComponent<RateUsManager>();
  return s;
}

// The rig is the battle's camera offset node, moved to each map's framing; the camera node
// under it moves between the menu and play poses.
struct CameraRig {
  // The camera is a child of the rig, so the two movements add up and can be changed
  // independently.
  GameObject* rig = nullptr;
  GameObject* camera = nullptr;
  CameraControl* control = nullptr;
};

CameraRig BuildCameraRig(Scene& scene) {
  CameraRig c;
  c.rig = scene.CreateGameObject("OffsetCamera");
  c.camera = scene.CreateGameObject("Main Camera", c.rig->transform());
  c.camera->tag = "MainCamera";
  auto* camera = c.camera->AddComponent<Camera>();
  camera->backgroundColor = Color(0.55f, 0.80f, 0.96f, 1.0f);
  c.control = c.camera->AddComponent<CameraControl>();
  c.control->targetCamera = camera;
  // The order matters because the poses are reached by index: 0 is the country-map menu, 1 play, 2
  // the bitmap and bonus menu, 3 the world-map menu. A new pose has to go at the end, and the loop
  // count below has to grow with it.
  struct Pose {
    Vector3 position, euler;
  } poses[] = {
      {{28, 130, 10}, {80, 0, 0}},  // country-map menu: high over the land of countries
      {{0, BoardFraming::kPlayRaise, 0}, {0, 0, 0}},  // play: the map's own framing, raised so the top bar stays clear
      {{0, 5, -7}, {-4, 0, 0}},   // bitmap and bonus menu: a step back
      {{0, 58, -10}, {80, 0, 0}},  // world-map menu: over the world's overview
  };
  for (int i = 0; i < 4; ++i) {
    // The markers hang under the rig, not under the camera, so each pose follows the map's framing
    // and does not shift when the camera itself moves.
    GameObject* marker = scene.CreateGameObject("CameraPose" + std::to_string(i), c.rig->transform());
    marker->transform()->SetLocalPosition(poses[i].position);
    marker->transform()->SetLocalEulerAngles(poses[i].euler);
    c.control->cameraAnimation.push_back(marker->transform());
  }
  return c;
}

// A high sun from behind the user's side gives soft shadows that fall away from the camera.
void AddSun(Scene& scene) {
  GameObject* sun = scene.CreateGameObject("Sun");
  // Only the turn is set: a directional light shines the same everywhere, so its position has no
  // effect.
  sun->transform()->SetEulerAngles(Vector3(50, -30, 0));
  auto* sunLight = sun->AddComponent<Light>(Light::Type::Directional);
  sunLight->intensity = 1.05f;
  sunLight->color = Color(1.0f, 0.97f, 0.92f, 1.0f);
}

// The battle controller with its stage light, map holders and the pixel-art bonus.
CanonDiceGame* BuildBattleController(Scene& scene, const CameraRig& camera) {
  // Creates the controller with the parts that the later steps expect to find on it. The map
  // holder, the plus map and the pixel-art bonus all have to be set before the maps and battle
  // pieces are built.
  GameObject* battle = scene.CreateGameObject("CanonDiceGame");
  auto* cdg = battle->AddComponent<CanonDiceGame>();
  cdg->offsetCamera = camera.rig->transform();
  // The stage light rides with the camera's framing and fades in when a level starts.
  GameObject* stage = scene.CreateGameObject("StageLight", camera.rig->transform());
  auto* stageLight = stage->AddComponent<Light>(Light::Type::Spot);
  stageLight->spotAngle = 70.0f;
  stageLight->range = 90.0f;
  // Dark at first, because the light is faded in later; without this the menus would be lit by it.
  stageLight->intensity = 0.0f;
  stageLight->shadows = Light::Shadows::None;
  cdg->spotLight = stageLight;
  cdg->mapObject = scene.CreateGameObject("Map", battle->transform());
  cdg->plusMap = scene.CreateGameObject("PlusMap", battle->transform())->AddComponent<PlusMap>();
  cdg->pixelArt = scene.CreateGameObject("PixelArt")->AddComponent<PixelArt>();
  // Needs the component assigned on the line above, and the camera and its rig, which is why the
  // rig is built before the battle.
  PixelArtPrefabs::BuildScene(scene, *cdg->pixelArt, camera.camera->transform(), camera.rig->transform());
  return cdg;
}

// The maps: records compiled from our pictures at build time. The battle controller points
// into the libraries, which live as long as the scene.
void LoadMaps(Scene& scene, CanonDiceGame& cdg) {
  // Held by a shared pointer because the controller keeps pointing at the records after this
  // function ends.
  auto library = std::make_shared<MapLibrary>();
  library->Load();
  // Broken records are reported and loading goes on with those that could be read.
  for (const std::string& e : library->errors) Log::Warning(e);
  BoardPrefabs::AssignMapLists(cdg, *library);
  // The empty callback exists for its capture: it holds the library until teardown, and without it
  // the map lists would dangle as soon as this function returned.
  scene.OnTeardown([library] {});
  auto worlds = std::make_shared<WorldLibrary>();
  worlds->Load();
  for (const std::string& e : worlds->errors) Log::Warning(e);
  WorldPrefabs::BuildWorlds(scene, cdg, *worlds, cdg.transform());
  scene.OnTeardown([worlds] {});
}

struct Battle {
  CanonDiceGame* cdg = nullptr;
  // One set of looks is shared by the cannons, the challenge cannon, the turret shop icons and the
  // colour-blind repainting, so repainting it reaches them together.
  std::shared_ptr<PlayerLooks> playerLooks;
  PlayerPieces players;
  ShotPieces shots;
  ChallengeGame* challenge = nullptr;
};

// Board pieces, cannons, dice, plus objects and shots, with their pools and tables.
void BuildBattlePieces(Scene& scene, Battle& b, const CameraRig& camera) {
  CanonDiceGame& cdg = *b.cdg;
  Transform* battle = cdg.transform();
  b.playerLooks = PlayerPrefabs::CreateLooks();
  // The general pools are listed inside the same Instantiate call that makes their manager, so the
  // object comes back with its pools already in place.
  scene.Instantiate([&](Scene& s, Transform*) {
    GameObject* go = s.CreateGameObject("PoolManager");
    auto* pools = go->AddComponent<PoolManager>();
    PlayerPrefabs::AddPools(*pools, b.playerLooks);
    ChallengePrefabs::AddPools(*pools);
    return go;
  });
  // Without a physics world the build still goes on, but layers would collide by the engine's
  // defaults, so this is logged as an error rather than a warning.
  if (PhysicsWorld* world = PhysicsWorld::current())
    BattleLayers::SetCollisionMatrix(*world);
  else
    Log::Error("the battle was built without a physics world, so its layer rules are missing: "
               "add the engine's systems before building the scene");
  BoardPrefabs::BuildBoardPieces(scene, cdg, battle);
  b.players = PlayerPrefabs::BuildPlayerPieces(scene, cdg, b.playerLooks, battle);
  b.shots = ShotPrefabs::BuildShotPieces(scene, cdg, battle);
  b.challenge = ChallengePrefabs::BuildChallenge(scene, cdg, b.playerLooks, camera.camera->transform(), battle);
  // The shield template is made together with the shots, which come after the cannons, so it can
  // only be handed out here. The challenge cannon is not in the list of cannons and gets its own
  // line.
  for (Player* p : b.players.cannons) p->shield = b.shots.shieldTemplate;
  b.challenge->player->shield = b.shots.shieldTemplate;
  // Runs last because it looks at the finished battle; any earlier, it would meet fields that have
  // not been filled yet.
  CheckBattleWiring(cdg);
}

// The controller comes first, then the maps it points into, then the pieces, which are wired to
// the controller.
Battle BuildBattle(Scene& scene, const CameraRig& camera) {
  Battle b;
  b.cdg = BuildBattleController(scene, camera);
  LoadMaps(scene, *b.cdg);
  BuildBattlePieces(scene, b, camera);
  return b;
}

// The unlock bar of the level complete screen fills the picture of the turret it grants next.
void FillTurretUnlockBar(UIManager& ui, const PlayerPrefabs::TurretIcons& turretIcons) {
  auto* complete = ui.CompleteUI->GetComponent<CompleteUI>();
  if (!complete) return;
  // Drops the pictures BuildComplete put there, so that entry 0 becomes the turret of the first
  // unlock.
  complete->iconArray.clear();
  complete->strokeArray.clear();
  // Unlocks count from 1 until TurretSkinForUnlock answers 0, which marks the end. If unlock 1
  // gives skin 3, icons[3] lands at index 0. A skin without an icon ends the list early, so
  // nothing is read out of range.
  for (int unlock = 1; CompleteUI::TurretSkinForUnlock(unlock) != 0; ++unlock) {
    const size_t skin = static_cast<size_t>(CompleteUI::TurretSkinForUnlock(unlock));
    if (skin >= turretIcons.icons.size()) break;
    complete->iconArray.push_back(turretIcons.icons[skin]);
    complete->strokeArray.push_back(turretIcons.strokes[skin]);
  }
  // The first shop page is the turrets' page. Granting a turret both unlocks its entry and selects
  // it. With no such page the callback is left unset, so this has to run after the shops are
  // built.
  if (UI* turrets = ui.skinblockUI[0])
    complete->grantTurretSkin = [turrets](int skin) {
      turrets->SetIngredient(skin);
      turrets->SelectSkinPlayer(skin);
    };
}

struct Interface {
  // Passed between the build steps only. The struct itself is gone when BuildGameScene returns, so
  // callbacks must copy the pointers they need out of it.
  UIManager* ui = nullptr;
  ScreenPrefabs::Interface face;
  Button* advertClose = nullptr;
  ShopPrefabs::ShopButtons shopButtons;
};

// The screens, the advert panel, the battle's messages, the shops and the bonus screens.
Interface BuildInterface(Scene& scene, const GameSetup& setup, const Services& services, const Battle& b) {
  // The basic screens come first, since the steps after them hang their parts under InGameUI and
  // MainMenuUI or use the shop tabs from face.
  Interface i;
  CanonDiceGame& cdg = *b.cdg;
  i.ui = scene.CreateGameObject("UIManager")->AddComponent<UIManager>();
  UIManager& ui = *i.ui;
  i.face = ScreenPrefabs::BuildInterface(scene, ui, *services.data, services.publisher);
  i.advertClose = AdvertPrefabs::Build(scene, *services.ads);
  BattleMessages::Build(scene, cdg, ui.InGameUI->transform());
  LooksPrefabs::Build(scene, cdg, cdg.transform(), ui.MainMenuUI->transform(), setup.dev);
  if (setup.dev) ColorTuningPrefab::Build(scene, cdg);
  const PlayerPrefabs::TurretIcons turretIcons = PlayerPrefabs::TurretShopIcons(*b.playerLooks);
  i.shopButtons = ShopPrefabs::BuildShops(scene, ui, i.face.shopTabs, turretIcons.icons, ShopPrefabs::BlockShopIcons());
  // Needs both the complete panel from BuildInterface and the shop pages from BuildShops, so it
  // cannot move above either.
  FillTurretUnlockBar(ui, turretIcons);
  // The bonus screens are hung beside InGameUI under the same parent, not inside it, so hiding the
  // battle's screen does not hide them.
  PixelArtPrefabs::BuildScreens(scene, *cdg.pixelArt, ui.InGameUI->transform()->parent(), i.face);
  return i;
}

// The switches' buttons and icons, the colour-blind looks and the camera's screen pieces.
void WireInterface(Scene& scene, const Services& services, const Battle& b, const CameraRig& camera,
                   const Interface& i) {
  const ScreenPrefabs::Interface& face = i.face;
  // Closes the loop between the two modes: BuildChallenge has already given the challenge its
  // pixel-art object, and the way back can only be set once the challenge exists.
  b.cdg->pixelArt->challengeGame = b.challenge->gameObject();
  services.settings->vibrationBtn = face.vibrationBtn;
  const ScreenArt::SwitchIcons icons = ScreenArt::MakeSwitchIcons();
  // Each switch gets the image it changes and one picture for on and one for off.
  services.audio->audioBtn = face.soundIcon;
  services.audio->audioSpr = icons.soundOn;
  services.audio->notaudioSpr = icons.soundOff;
  services.vibration->vibrationBtn = face.vibrationIcon;
  services.vibration->vibrationSpr = icons.vibrationOn;
  services.vibration->notvibrationSpr = icons.vibrationOff;
  // Comes this late because it gathers materials, colours and bars from the board, the cannons,
  // the shots and the screens, which all have to exist by then.
  services.colourBlind->onChanged = ColourBlindLooks(scene, *b.cdg, *b.playerLooks, *b.shots.looks, *i.ui, face);
  camera.control->topUI = face.topUI;
  // Used without a check, so the interface must have built the cross-promotion object.
  camera.control->vmCrossPromo = face.crossPromo->GetComponent<RectTransform>();
}

// Hands the GameManager the camera, the battle and the texts it updates, then gives it its curves
// and player names. The battle and the screens therefore have to be built first.
GameManager* WireGameManager(Scene& scene, CanonDiceGame* cdg, CameraControl* cameraControl,
                             const ScreenPrefabs::Interface& face) {
  auto* gm = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
  gm->cameraControl = cameraControl;
  gm->canonDiceGame = cdg;
  gm->nameGame[0] = face.nameGame[0];
  gm->nameGame[1] = face.nameGame[1];
  gm->tutorial = face.tutorial;
  gm->taptoplay = face.taptoplay;
  gm->loadingImg = face.loadingImg;
  gm->levelBar = face.levelBar;
  gm->shareBar = face.shareBar;
  gm->levelText = face.levelText;
  gm->startText = face.startText;
  gm->nameLevelText = face.nameLevelText;
  gm->timerGameText = face.timerGameText;
  SetCurves(*gm);
  LoadBotNames(*gm);
  return gm;
}

void BuildVelmora(Scene& scene, const GameSetup& setup, const ScreenPrefabs::Interface& face) {
  // The label is handed over only with the developer setting. Otherwise the manager never gets it
  // and the label is hidden, if there is one.
  auto* velmora = scene.CreateGameObject("VelmoraManager")->AddComponent<VelmoraManager>();
  // The configuration group label is a developer aid: a player has no use for "Group 0".
  if (setup.dev)
    velmora->text_AB_Version = face.abVersion;
  else if (face.abVersion)
    face.abVersion->gameObject()->SetActive(false);
  velmora->vmCrossPromo = face.crossPromo;
}

// The designers' defaults first, then the command line's switches, which win.
void ApplySwitches(const GameSetup& setup, SettingGame* settings, GameManager* gm) {
  // Each later call overwrites what the earlier one set: a switch given in both places ends with
  // the command line's value, and one given only in the defaults keeps its default.
  GameSwitches::ApplyAll(GameSwitches::LoadDefaults(), settings, gm);
  GameSwitches::commandLine = setup.switches;
  GameSwitches::ApplyAll(GameSwitches::commandLine, settings, gm);
}

// The built-in pilots play the user's side and walk the menus through the same pointer input.
void AddPilots(Scene& scene, const Interface& i, SimulatedAdMediation* ads) {
  // Added only for automatic play. The pilots work with the buttons the screen builders collected,
  // so a button missing from those lists is one they cannot press.
  const ScreenPrefabs::Interface& face = i.face;
  auto* pilot = scene.CreateGameObject("Autopilot")->AddComponent<Autopilot>();
  // The pointer is copied out first because the lambda runs every time the pilot asks, long after
  // face has gone; capturing the reference would leave it dangling.
  RectTransform* startRect = face.startButton;
  pilot->startButtonScreenPosition = [startRect] { return ScreenCenterOf(startRect); };
  auto* menus = scene.CreateGameObject("MenuPilot")->AddComponent<MenuPilot>();
  menus->buttons = face.leadOnButtons;
  menus->videoButtons = face.videoButtons;
  menus->upgradeButtons.assign(face.upgradeButtons.begin(), face.upgradeButtons.end());
  menus->shop = {face.shopButton, face.shopTabs, face.shopClose,
                 i.shopButtons.buy, i.shopButtons.popupOk, i.ui->skinblockUI};
  menus->advertClose = i.advertClose;
  // A value of -1 tells the pilot that no rewarded video is showing, which keeps that case apart
  // from a video with 0 seconds left.
  menus->advertSecondsLeft = [ads] { return ads->isShowingRewarded() ? ads->remainingSeconds() : -1.0f; };
}

}  // namespace

// Entry point of the scene. Each step takes the results of those before it as arguments, so most
// of the order can be read from the parameters. PhysicsWorld::current() has to be set before the
// call, because the battle sets its collision rules on that world.
void BuildGameScene(Scene& scene, const GameSetup& setup) {
  // Set before anything is built, so that code run during the build already sees the right value.
  DeveloperKeys::enabled = setup.dev;
  const Services services = BuildServices(scene, setup);
  const CameraRig camera = BuildCameraRig(scene);
  AddSun(scene);
  const Battle battle = BuildBattle(scene, camera);
  const Interface screens = BuildInterface(scene, setup, services, battle);
  WireInterface(scene, services, battle, camera, screens);
  GameManager* gm = WireGameManager(scene, battle.cdg, camera.control, screens.face);
  PausePrefab::Build(scene);
  BuildVelmora(scene, setup, screens.face);
  // Waits for the GameManager, since the switches change both it and the settings.
  ApplySwitches(setup, services.settings, gm);
  if (setup.autoplay) AddPilots(scene, screens, services.ads);

  // The report is registered outside the scene, so its number is kept and it is removed at
  // teardown. Otherwise the provider would stay registered after the scene it describes is gone.
  int report = RegisterGameStateReport();
  scene.OnTeardown([report] { StateDump::RemoveProvider(report); });
}
