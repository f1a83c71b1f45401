/*
 * Builds the scenery and objects of a challenge level and loads its pictures from disk.
 * BuildChallenge makes the controller first, then hangs the camera marker, yard, picture holder
 * and cube pool under it, while the cannon goes under the battle's own parent. It ends by calling
 * LoadPictures, which feeds the controller one record at a time. CubeChallengeTemplate returns a
 * function the cube pool uses to make cubes, and AddPools registers the break burst with the
 * general pool as a separate step.
 */
#include "scene/challenge_prefabs.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "battle/canon_dice_game.hpp"
#include "board/battle_layers.hpp"
#include "board/pool_manager.hpp"
#include "modes/challenge/challenge_game.hpp"
#include "modes/challenge/cube_challenge.hpp"
#include "modes/challenge/player_challenge.hpp"
#include "modes/challenge/pool_cube_challenge.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "platform/assets/content.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/material.hpp"
#include "platform/scene/mesh.hpp"
#include "platform/scene/mesh_filter.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/scene/particle_system.hpp"
#include "players/player.hpp"
#include "scene/picture_index.hpp"
#include "scene/player_prefabs.hpp"
#include "scene/prefab_helpers.hpp"
#include "scene/shot_prefabs.hpp"

namespace fs = std::filesystem;

namespace {

// Where the challenge cannon stands and where the camera looks from; the picture stands at
// (0, 2.5, 15) on its pedestal, the plus objects fall between the two.
const Vector3 kCannonAt(0.0f, 1.0f, -13.0f);
const Vector3 kCameraAt(0.0f, 23.0f, -36.0f);
const Vector3 kCameraAngles(28.0f, 0.0f, 0.0f);
// The yard: a floor inside a low wall that turns stray shots back toward the picture.
constexpr float kYardHalfWidth = 15.0f;
// The yard runs from z -19 to 27. The cannon at z -13 stands 6 units inside the near wall, while
// the camera at z -36 looks in from outside it.
constexpr float kYardNear = -19.0f, kYardFar = 27.0f;

// A wall piece shots bounce off: a static box on the walls' layer tagged "Wall".
void WallPiece(Scene& scene, Transform* parent, const Vector3& centre, const Vector3& size,
               const std::shared_ptr<Material>& paint) {
  // The collider below is one unit on each side, which fits the piece only as long as Block
  // carries the size in the object's scale.
  GameObject* go = Block(scene, "Wall", parent, centre, size, paint);
  go->tag = "Wall";
  go->SetLayer(BattleLayers::kWall);
  go->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f));
}

GameObject* BuildYard(Scene& scene, Transform* parent) {
  GameObject* yard = scene.CreateGameObject("Yard", parent);
  Transform* t = yard->transform();
  auto ground = Paint(Color::FromBytes(96, 170, 110), "Yard ground");
  auto stone = Paint(Color::FromBytes(205, 196, 182), "Yard stone");
  auto wall = Paint(Color::FromBytes(120, 110, 150), "Yard wall");
  // Depth comes to 27 - (-19) = 46 and the middle to z = 4, so the ground and the side walls reach
  // exactly from the near edge to the far one.
  const float depth = kYardFar - kYardNear;
  const float midZ = 0.5f * (kYardFar + kYardNear);
  // A slab 0.1 high centred at y -0.05 has its top at y 0, the level the walls stand on.
  Block(scene, "Ground", t, Vector3(0.0f, -0.05f, midZ), Vector3(2.0f * kYardHalfWidth, 0.1f, depth), ground);
  // The pedestal: its top is the foot of the picture.
  GameObject* pedestal = Block(scene, "Pedestal", t, Vector3(0.0f, 1.25f, 15.0f), Vector3(13.0f, 2.5f, 4.0f), stone);
  // Centred at 1.25 with height 2.5, the pedestal tops out at y 2.5, the height at which the
  // picture stands. It goes on the floor layer and is not tagged "Wall".
  pedestal->SetLayer(BattleLayers::kFloor);
  pedestal->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f));
  const float h = 1.6f;
  // The near and far walls are 2 * 15 + 1 = 31 wide. The side walls are 1 thick around x = -15 and
  // 15, so they reach 15.5 and the extra unit closes the corners.
  WallPiece(scene, t, Vector3(0.0f, h * 0.5f, kYardFar), Vector3(2.0f * kYardHalfWidth + 1.0f, h, 1.0f), wall);
  WallPiece(scene, t, Vector3(-kYardHalfWidth, h * 0.5f, midZ), Vector3(1.0f, h, depth), wall);
  WallPiece(scene, t, Vector3(kYardHalfWidth, h * 0.5f, midZ), Vector3(1.0f, h, depth), wall);
  WallPiece(scene, t, Vector3(0.0f, h * 0.5f, kYardNear), Vector3(2.0f * kYardHalfWidth + 1.0f, h, 1.0f), wall);
  return yard;
}

}  // namespace

namespace ChallengePrefabs {

// The paint and the mesh are made once here and captured, so the cubes made by one returned
// template are handed the same material and mesh.
Prefab CubeChallengeTemplate(float colliderShare) {
  auto paint = Paint(Color::white(), "Challenge cube");
  auto mesh = Mesh::BuiltIn(Mesh::Primitive::Cube);
  return [paint, mesh, colliderShare](Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject("CubeChallenge", parent);
    root->tag = "CubeChallenge";
    root->SetLayer(BattleLayers::kChallengeCube);
    root->AddComponent<MeshFilter>(mesh);
    auto* rend = root->AddComponent<MeshRenderer>(paint);
    auto* body = root->AddComponent<Rigidbody>();
    // A kinematic body without gravity holds its place, so a standing picture does not sag before
    // something sets its cubes loose.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    // With the default share of 0.9, neighbours one cube apart keep a gap of a tenth of a cube
    // between their boxes, while the full height lets stacked cubes rest on each other.
    root->AddComponent<BoxCollider>()->SetSize(Vector3(colliderShare, 1.0f, colliderShare));
    auto* cube = root->AddComponent<CubeChallenge>();
    cube->rend = rend;
    cube->rigid = body;
    return root;
  };
}

// Adds one pool of 16 bursts to the manager's list, under the name CubeChallengeBreak.
void AddPools(PoolManager& pools) {
  PoolManager::ObjectPool burst;
  burst.amount = 16;
  burst.nameObject = PoolManager::NameObject::CubeChallengeBreak;
  auto spark = Paint(Color::white(), "Challenge burst", true);
  burst.templatePrefab = [spark](Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject("CubeChallengeBreak", parent);
    // The particles sit on a child, so the pooled root stays a bare holder. At speed 5 for 0.6
    // seconds a spark flies about 3 units before gravity is counted.
    auto* ps = scene.CreateGameObject("Burst", root->transform())->AddComponent<ParticleSystem>();
    ps->startLifetime = 0.6f;
    ps->startSpeed = 5.0f;
    ps->startSize = 0.3f;
    ps->spreadAngle = 180.0f;
    ps->burstCount = 12;
    ps->gravityModifier = 1.0f;
    ps->material = spark;
    return root;
  };
  pools.ObjectPools.push_back(burst);
}

ChallengeGame* BuildChallenge(Scene& scene, CanonDiceGame& cdg, std::shared_ptr<PlayerLooks> looks,
                              Transform* cameraMain, Transform* parent) {
  GameObject* root = scene.CreateGameObject("ChallengeGame", parent);
  auto* game = root->AddComponent<ChallengeGame>();
  game->canonDiceGame = &cdg;
  game->cameraMain = cameraMain;
  game->bitmalLevel = scene.CreateGameObject("BitmapLevelScenery");
  // Stays null when the battle has no pixel-art bonus, so cdg.pixelArt has to be set before this
  // call for the link to exist.
  game->pixelArt = cdg.pixelArt ? cdg.pixelArt->gameObject() : nullptr;

  GameObject* marker = scene.CreateGameObject("ChallengeCamera", root->transform());
  // The marker is placed in local space and the cannon below in world space. The two agree with
  // the yard's layout only while the parents stay at the origin, unturned and unscaled.
  marker->transform()->SetLocalPosition(kCameraAt);
  marker->transform()->SetLocalEulerAngles(kCameraAngles);
  game->camera = marker->transform();

  GameObject* cannon = scene.Instantiate(PlayerPrefabs::CannonTemplate(looks), parent);
  cannon->name = "PlayerChallenge";
  cannon->AddComponent<PlayerChallenge>();
  cannon->transform()->SetPosition(kCannonAt);
  // The cannon starts switched off, so it takes no part in the ordinary battle until it is
  // activated.
  cannon->SetActive(false);
  game->player = cannon->GetComponent<Player>();

  game->yard = BuildYard(scene, root->transform());
  game->picture = scene.CreateGameObject("Picture", root->transform());
  game->cubeChallengePool = scene.CreateGameObject("CubeChallengePool", root->transform());
  auto* pool = game->cubeChallengePool->AddComponent<PoolCubeChallenge>();
  pool->parent = game->cubeChallengePool;
  pool->amount = 300;
  pool->templatePrefab = CubeChallengeTemplate();

  LoadPictures(*game, (fs::path(Content::GeneratedRoot()) / "challenge").string());
  return game;
}

// Reads the names from the folder's index and loads <folder>/<name>.json for each. A record that
// cannot be read or is refused gets a warning and is skipped, so one bad picture does not cost the
// others. The result counts only those the controller accepted.
int LoadPictures(ChallengeGame& game, const std::string& folder) {
  std::string error;
  int kept = 0;
  for (const std::string& name : ReadPictureIndex(folder, "record", "challenge levels play as ordinary ones")) {
    const std::string path = (fs::path(folder) / (name + ".json")).string();
    auto text = Content::ReadText(path, error);
    if (!text) {
      Log::Warning(error + " (challenge picture skipped)");
      continue;
    }
    // The refusal text is logged with the path in front, so the warning shows which record it
    // belongs to.
    if (!game.AddPicture(name, *text, error)) {
      Log::Warning(path + ": " + error + " (challenge picture skipped)");
      continue;
    }
    ++kept;
  }
  return kept;
}

}  // namespace ChallengePrefabs
