#pragma once
#include <string>
#include <vector>

#include "battle/canon_dice_game.hpp"
#include "board/battle_layers.hpp"
#include "scene/board_prefabs.hpp"
#include "board/cube.hpp"
#include "board/pool_bullet.hpp"
#include "board/pool_bullet_colour.hpp"
#include "board/pool_bullet_power.hpp"
#include "game/game_manager.hpp"
#include "game/setting_game.hpp"
#include "platform/app/trace.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/line_renderer.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/text.hpp"
#include "players/bullet.hpp"
#include "players/explosion_pool.hpp"
#include "players/player.hpp"
#include "scene/shot_prefabs.hpp"
#include "support/battle_fixture.hpp"
#include "support/scene_fixture.hpp"
#include "support/trace_reader.hpp"

/// A small battle without a board builder: the managers, the shot pools, cannons placed by
/// hand, cubes and walls where a test wants them, and the physics world with the shots' layer
/// rules. The game flow controller stays hidden, so the test drives the battle itself.
class ShotTest : public SceneTest {
 protected:
  ShotTest() { Build(); }

  /// Builds the battle in the engine's current scene (again after an UnloadScene).
  void Build() {
    BattleLayers::SetCollisionMatrix(world);
    Trace::CaptureForTests(true);
    Trace::TakeCaptured();
    managers.Create(scene());
    settings = managers.settings;
    gm = managers.gm;
    cdg = managers.cdg;
    cdg->Refresh();
    cdg->phaseGame = CanonDiceGame::PhaseGame::Shoot;
    looks = BoardPrefabs::CreateLooks();
    cdg->boardLooks = looks;
    shots = SetUpShotsForTests(scene(), *cdg);
    killText = scene().CreateGameObject("KillText")->AddComponent<Text>();
    cdg->killText = killText;
  }
  ~ShotTest() override { Trace::CaptureForTests(false); }

  /// A cannon of player id at pos whose three muzzles face along facing (y ignored).
  Player* MakePlayer(int id, Vector3 pos, Vector3 facing) {
    GameObject* go = scene().CreateGameObject("Player" + std::to_string(id));
    go->SetLayer(BattleLayers::Colour(id));
    go->transform()->SetPosition(pos);
    auto* p = go->AddComponent<Player>();
    p->ID = id;
    p->IsBot = id != 0;
    p->CDG = cdg;
    p->myName = kNames[id];
    p->layerCube = BattleLayers::EnemyOf(id);
    p->shield = shots.shieldTemplate;
    for (int i = 0; i < 4; ++i) p->listLayerMaskEnemy.push_back({BattleLayers::EnemyOf(i)});

    GameObject* body = scene().CreateGameObject("Body", go->transform());
    body->tag = "Player";
    body->SetLayer(BattleLayers::Colour(id));
    body->AddComponent<BoxCollider>()->SetSize(Vector3(2.0f));

    GameObject* base = scene().CreateGameObject("Base", go->transform());
    base->transform()->SetRotation(Quat::LookRotation(Vector3(facing.x, 0.0f, facing.z)));
    for (int k = 0; k < 3; ++k) {
      // Barrel k: an animator object whose child 1 turns; the muzzle sits at the end of it.
      GameObject* barrel = scene().CreateGameObject("Barrel" + std::to_string(k), base->transform());
      const float offsets[3] = {0.0f, -0.6f, 0.6f};
      barrel->transform()->SetLocalPosition(Vector3(offsets[k], 0.0f, 0.0f));
      p->anim.push_back(barrel->AddComponent<Animator>());
      scene().CreateGameObject("Mount", barrel->transform());
      GameObject* turning = scene().CreateGameObject("Turning", barrel->transform());
      GameObject* muzzle = scene().CreateGameObject("Muzzle", turning->transform());
      muzzle->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 0.5f));
      p->canon.push_back(muzzle->transform());
    }
    GameObject* laserLine = scene().CreateGameObject("Laser", go->transform());
    p->lazerRenderer = laserLine->AddComponent<LineRenderer>();
    p->lazerRenderer->SetPositionCount(2);
    cdg->listPlayer.push_back(p);
    return p;
  }

  /// A board cube at (x, 1, z) owned by owner (-1 nobody) with the given health.
  Cube* MakeCube(float x, float z, int owner, int health = 1) {
    GameObject* go = scene().Instantiate(BoardPrefabs::CubeTemplate(looks));
    Cube* c = go->GetComponent<Cube>();
    c->battle = cdg;
    c->GenerateCube(Vector3(x, 1.0f, z), 1.0f, 0, 0, false, false, Color::white());
    c->ChangeColorStart(owner, 0);
    c->HealthIndex = health;
    cdg->listCube.push_back(c);
    return c;
  }

  /// A wall piece tagged "Wall" on the wall layer, size along x, y and z.
  GameObject* MakeWall(Vector3 pos, Vector3 size) {
    GameObject* go = scene().CreateGameObject("Wall");
    go->tag = "Wall";
    go->SetLayer(BattleLayers::kWall);
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }

  /// A shot of player p from muzzle 0, aimed along p's muzzles.
  Bullet* Fire(Player* p, int strength, Bullet::TypeBullet type = Bullet::TypeBullet::Bullet) {
    Bullet* b = type == Bullet::TypeBullet::Bullet ? PoolFor(p->ID)->Take() : shots.poolBulletPower->GetBulletInPool();
    b->ActiveBullet(p->ID, p, 0, type, strength);
    return b;
  }

  TypedPool<Bullet>* PoolFor(int id) {
    switch (id) {
      case 0: return PoolBullet_Yellow::Instance;
      case 1: return PoolBullet_Blue::Instance;
      case 2: return PoolBullet_Red::Instance;
      default: return PoolBullet_Green::Instance;
    }
  }

  /// Shots of a colour pool that are flying now.
  int Flying(int id) {
    int n = 0;
    for (Bullet* b : PoolFor(id)->listObject) n += b->gameObject()->activeInHierarchy() ? 1 : 0;
    return n;
  }

  /// Number of events with the name in captured trace lines.
  static int CountEvents(const std::string& lines, const std::string& event) { return TraceReader::Count(lines, event); }

  static constexpr const char* kNames[4] = {"You", "Blue", "Red", "Green"};

  PhysicsWorld world{&engine};
  BattleManagers managers;
  SettingGame* settings = nullptr;
  GameManager* gm = nullptr;
  CanonDiceGame* cdg = nullptr;
  Text* killText = nullptr;
  std::shared_ptr<BoardLooks> looks;
  ShotPieces shots;
};
