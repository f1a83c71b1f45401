#pragma once
#include <memory>
#include <string>

#include "platform/core/math.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/scene.hpp"

class CanonDiceGame;
class Cube;
class CubeChallenge;
class Explosion;
class Material;
class Player;
class Renderer;
class TrailRenderer;
struct ShotTally;

/// One shot of a cannon: an ordinary bullet, or one of the power shots of the boosters (rocket,
/// bomb, hammer). It flies straight along its forward, claims the cubes it passes through until
/// its strength is spent, bounces off walls and then homes on the nearest living enemy cannon,
/// turns back toward the board when it leaves it, and kills any enemy cannon it touches.
/// Bullets live in pools: hidden means free.
class Bullet : public Behaviour {
 public:
  enum class TypeBullet { Bullet = 0, Rocket = 1, Bomb = 2, Hammer = 3 };

  float moveSpeed = 20.0f;
  int ID = 0;
  TypeBullet typeBullet = TypeBullet::Bullet;
  bool isDelayTriggerWall = false;
  bool isRotateToTarget = false;
  bool isLockRotateToTarget = false;
  int healthIndex = 1;
  int HitHammer = 0;
  /// The effect carried by a flying hammer; built once under the hammer model and reused.
  Prefab vfxHammerPrefab;
  GameObject* vfxHammer = nullptr;
  /// Blasts left by the power shots at each cube they strike (taken from the explosion pool).
  Prefab hammerExplosion, bombExplosion, rocketExplosion;
  GameObject* hammer = nullptr;
  GameObject* bomb = nullptr;
  GameObject* rocket = nullptr;
  Player* player = nullptr;
  /// The shooter's battle, handed over with the shooter at launch.
  CanonDiceGame* CDG = nullptr;
  Renderer* rend = nullptr;
  TrailRenderer* trail = nullptr;
  /// Challenge levels only: the challenge cube this shot homes on.
  CubeChallenge* cubeChallengeTarget = nullptr;
  LayerMask layerPlane = 0;
  LayerMask layerPlaneHammer = 0;
  LayerMask layerCube = 0;
  Vector3 testPoint{0.0f};
  Vector3 startPosition{0.0f};
  Vector3 lastPosition{0.0f};
  Vector3 target{0.0f};
  float speedRotate = 0.0f;
  RoutineHandle C2_C_LockRotateTotarget;
  /// A shot that flies this long without striking a cube has nothing left to do and ends: it
  /// is circling a board it has already taken or shuttling at a wall it cannot pass. About three
  /// board widths of flight; a shot on its way to a cube or a cannon gets there well before.
  /// (Four seconds let a board its owner had taken whole hold over 1,000 such shots at once.)
  static constexpr float kIdleSeconds = 3.5f;

  /// Launches the shot of player _ID from muzzle _stt with strength _healthIndex (cube hits).
  void ActiveBullet(int _ID, Player* _player, int _stt, TypeBullet _typeBullet, int _healthIndex);
  /// Position of the nearest living enemy cannon, or zero when there is none.
  Vector3 Target() const;
  void ChangeDirection();
  void ChangeDirectionHammer(bool _isToTarget);
  void HitCube(Cube* _cube);
  void LockRotateTotarget();
  void DisableBullet();
  /// Challenge levels: hides the shot when no challenge cube is left, else keeps a target.
  void UpdateGetTargetChallengeGame();

  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

 private:
  Routine C_DelayTriggerWall();
  Routine C_LockRotateTotarget();
  Routine C_HideHammer();
  void HandleContact(GameObject* go, const std::string& tag);
  /// Leaves a blast of the power shot's kind at the bullet's position.
  void Explode(const Prefab& blast);
  /// The bounce of ChangeDirection and of a hammer striking a cube; false when no surface.
  bool Reflect(LayerMask mask);
  /// Height of the ray that finds the surface to bounce off: the middle of the collider just
  /// touched. Shots fly above the cube tops and reach down to them with their trigger volume,
  /// so a ray at the shot's own height would pass over the wall or cube it touched.
  float surfaceHeight_ = 0.0f;
  bool hasSurfaceHeight_ = false;
  /// The battle's count of live shots this shot is in, while it flies.
  ShotTally* tally_ = nullptr;
  double launchTime_ = 0.0;
  int bounces_ = 0;
  /// Seconds flown since the shot was launched or last struck a cube.
  float idleSeconds_ = 0.0f;
};

/// What reached a cannon, for the trace: a shot (with its age in seconds and its bounces so
/// far), a blast or the laser.
struct KillCause {
  const char* by = "shot";
  float age = 0.0f;
  int bounces = 0;
};

/// The contact kill shared by shots, blasts and the laser: the kill message, the victim's death,
/// and the victim's cubes passed to the killer. Nothing when the two are the same player.
void KillByContact(Player* killer, Player* victim, const KillCause& cause = {});
