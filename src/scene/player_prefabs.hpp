#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/scene.hpp"
#include "players/dice.hpp"

class AimController;
class CanonDiceGame;
class Material;
class Mesh;
class PhysicsWorld;
class PoolManager;
struct Sprite;
class Texture2D;
class Trajectory3D;

/// Looks shared by the cannons, dice and plus objects, made once per scene.
struct PlayerLooks {
  /// Per player ID: cannon body, aiming line, rings.
  std::vector<std::shared_ptr<Material>> m_Turret, m_Trajectory, m_Ring;
  /// Die face atlases: [colour][upgrade level 1..24 at 0..23, level 0's at 24], and the
  /// same-number mode's [colour][number].
  std::vector<std::vector<std::shared_ptr<Texture2D>>> diceFaces, diceSameNumber;
  std::shared_ptr<Mesh> diceMesh;
  std::shared_ptr<Material> diceMaterial;
  /// Booster icons by BoosterType (entry 0 empty).
  std::vector<std::shared_ptr<Sprite>> boosterIcons;
  std::shared_ptr<Sprite> disc, ring;
  /// Parts of the turret skins.
  std::vector<std::shared_ptr<Material>> turretPaints;
  std::shared_ptr<Material> metal, dark, skin, ghost, tube, aimLine;
};

/// What BuildPlayerPieces made, for the scene to wire further.
struct PlayerPieces {
  std::vector<Player*> cannons;
  AimController* aimController = nullptr;
  Trajectory3D* trajectory3D = nullptr;
  GameObject* floor = nullptr;
  Transform* hand = nullptr;
  std::shared_ptr<PlayerLooks> looks;
};

namespace PlayerPrefabs {
/// Per turret skin: its shop icon (the model seen from the side on the user's cannon) and its
/// outline.
struct TurretIcons {
  std::vector<std::shared_ptr<Sprite>> icons, strokes;
};
TurretIcons TurretShopIcons(const PlayerLooks& looks);
/// Edge of the die template; scaled by 2.8 when thrown it stands about one and a half cubes tall.
inline constexpr float kDieSize = 0.6f;
/// The cannon's hit volume: its width, and how far it reaches toward the board and behind the
/// stand (units at scale 1).
inline constexpr float kHitWidth = 2.6f;
inline constexpr float kHitFront = 0.4f;
inline constexpr float kHitBack = 1.3f;
/// Draw order of a cannon's name and shot counter among the blended world things (floor
/// markers, shots, effects draw at 0).
inline constexpr int kLabelSortingOrder = 1;
/// The turret skins a cannon carries.
inline constexpr int kTurretCount = 18;
/// Gravity of the battle: high enough that a full throw lands within a second and a half.
inline constexpr float kGravity = 40.0f;

/// The 25 face tables, by dice upgrade level: every level's numbers are larger than the last's.
std::vector<Dice::DiceNumberUpgrade> FaceTables();
/// Candidate names of each player ID.
std::vector<std::vector<std::string>> NameLists();

std::shared_ptr<PlayerLooks> CreateLooks();
/// A cannon: root Player with its collider, three barrels (animator, turning part, base, muzzle),
/// rings, outline, trajectory with landing marker and line, figure, labels, turret skins.
Prefab CannonTemplate(std::shared_ptr<PlayerLooks> looks);
/// A die: rigid body with a box collider, six face markers and four colour models.
Prefab DiceTemplate(std::shared_ptr<PlayerLooks> looks);
/// A plus object: trigger sphere tagged "PlusObject", number look, rim, one look per booster.
Prefab PlusObjectTemplate(std::shared_ptr<PlayerLooks> looks);

/// The battle's gravity.
void ConfigurePhysics(PhysicsWorld& world);
/// The battle controller's per-player tables: colours, materials, die face textures.
void FillBattleTables(CanonDiceGame& cdg, const PlayerLooks& looks);
/// Adds the dice and plus-object pools to the pool manager (before its Awake).
void AddPools(PoolManager& pools, std::shared_ptr<PlayerLooks> looks, int dice = 12, int plusObjects = 8);
/// The solid floor under the board: dice land on it and the pointer's rays hit it.
GameObject* BuildFloor(Scene& scene, Transform* parent, float size = 240.0f);
/// The two-tap aim controller over the board centre (hidden until used).
AimController* BuildAimController(Scene& scene, const PlayerLooks& looks, Transform* parent);
Trajectory3D* BuildTrajectory3D(Scene& scene, const PlayerLooks& looks);

/// Everything above for a battle: physics, tables, the four cannons in the battle's listCannon
/// (hidden), the floor, the aim controller, the tube, the tutorial hand, and the plus map's mask.
/// The pool records must be added separately with AddPools before the pool manager wakes.
PlayerPieces BuildPlayerPieces(Scene& scene, CanonDiceGame& cdg, std::shared_ptr<PlayerLooks> looks,
                               Transform* parent = nullptr);
}  // namespace PlayerPrefabs
