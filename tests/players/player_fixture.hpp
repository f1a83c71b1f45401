#pragma once
#include <string>
#include <vector>

#include "battle/canon_dice_game.hpp"
#include "board/battle_layers.hpp"
#include "board/pool_manager.hpp"
#include "game/game_manager.hpp"
#include "game/setting_game.hpp"
#include "platform/app/standard_systems.hpp"
#include "platform/app/trace.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/store/player_prefs.hpp"
#include "players/dice.hpp"
#include "players/player.hpp"
#include "scene/player_prefabs.hpp"
#include "players/plus_map.hpp"
#include "players/trajectory.hpp"
#include "support/battle_fixture.hpp"
#include "support/scene_fixture.hpp"
#include "support/trace_reader.hpp"

/// A battle without a board: the managers, the battle controller with its plus map, the dice and
/// plus-object pools and the cannons from the player templates, a floor, and a camera looking down
/// at the middle from behind the user's cannon. Players are activated around the middle with
/// Activate(n); the turn machine is started by the test.
class PlayerBattleTest : public SceneTest {
 protected:
  PlayerBattleTest() : systems(engine) {
    engine.RemoveSystem(&tweens);
    PlayerPrefs::store().OpenInMemory();
    BattleLayers::SetCollisionMatrix(systems.physics());
    Trace::CaptureForTests(true);
    Trace::TakeCaptured();
  }
  ~PlayerBattleTest() override {
    engine.UnloadScene();
    Trace::CaptureForTests(false);
    PlayerPrefs::store().OpenInMemory();
  }

  void Build(int level = 1) {
    Scene& s = scene();
    managers.Create(s, level);
    settings = managers.settings;
    gm = managers.gm;
    cdg = managers.cdg;
    GameObject* rig = s.CreateGameObject("OffsetCamera");
    rig->transform()->SetPosition(Vector3(0, 30, -28));
    rig->transform()->SetEulerAngles(Vector3(50, 0, 0));
    GameObject* cam = s.CreateGameObject("Main Camera", rig->transform());
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cdg->offsetCamera = rig->transform();
    cdg->plusMap = s.CreateGameObject("PlusMap")->AddComponent<PlusMap>();
    looks = PlayerPrefabs::CreateLooks();
    s.BeginBuild();
    pools = s.CreateGameObject("PoolManager")->AddComponent<PoolManager>();
    PlayerPrefabs::AddPools(*pools, looks, 6, 6);
    s.EndBuild();
    pieces = PlayerPrefabs::BuildPlayerPieces(s, *cdg, looks);
    for (auto& names : PlayerPrefabs::NameLists()) gm->listNameBot.push_back({names});
    cdg->Refresh();
  }

  /// Switches on n cannons on a circle of radius 13 around the middle, the user nearest the camera.
  void Activate(int n) {
    const Vector3 spots[4] = {{0, 0, -13}, {0, 0, 13}, {13, 0, 0}, {-13, 0, 0}};
    Vector3 look(0.0f);
    for (int k = 0; k < n; ++k) {
      Player* p = pieces.cannons[static_cast<size_t>(k)];
      p->transform()->SetPosition(spots[k]);
      cdg->listPlayer.push_back(p);
      look += spots[k];
    }
    look /= static_cast<float>(n);
    for (int k = 0; k < n; ++k) cdg->listPlayer[static_cast<size_t>(k)]->ActivePlayer(k, look, cdg);
  }

  /// Lines of the trace with the event name since the last call.
  std::vector<nlohmann::json> TakeEvents(const std::string& name) {
    return TraceReader::Events(Trace::TakeCaptured(), name);
  }

  /// A die from the pool, thrown by player from its trajectory with the given velocity.
  Dice* Throw(Player* player, const Vector3& velocity) {
    Dice* d = pools->GetObject(PoolManager::NameObject::Dice)->GetComponent<Dice>();
    d->ActiveDice(player->ID, Vector3(0, 4, -8), velocity, player, false, Vec3::zero);
    return d;
  }

  StandardSystems systems;
  BattleManagers managers;
  SettingGame* settings = nullptr;
  GameManager* gm = nullptr;
  CanonDiceGame* cdg = nullptr;
  PoolManager* pools = nullptr;
  std::shared_ptr<PlayerLooks> looks;
  PlayerPieces pieces;
};
