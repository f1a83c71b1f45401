#pragma once
#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/scene.hpp"

class CanonDiceGame;
class ExplosionPool;
class Material;
class PhysicsWorld;
class PoolBullet;
class PoolBulletPower;

/// The looks of the shots: per-colour bullet and trail materials, laser materials, blasts.
struct ShotLooks {
  std::vector<std::shared_ptr<Material>> m_Bullet;       // per player ID
  std::vector<std::shared_ptr<Material>> m_BulletTrail;  // per player ID
  std::vector<std::shared_ptr<Material>> m_lazer;        // per player ID
  std::shared_ptr<Material> m_rocket, m_bomb, m_hammer, m_blast, m_shield;
};

/// The designers' values of the shots.
struct ShotSizes {
  /// Ordinary shots made ahead per colour, and power shots made ahead.
  int bulletsPerColour = 120;
  int powerBullets = 24;
  float bulletSpeed = 20.0f;
  float bulletRadius = 0.3f;
  /// How far below its centre a shot's volume reaches (muzzles stand above the cube tops).
  float bulletReachBelow = 2.2f;
  float hammerBlastRadius = 2.2f;
  float bombBlastRadius = 3.2f;
  float rocketBlastRadius = 1.8f;
  float shieldRadius = 3.0f;
};

/// What BuildShotPieces made.
struct ShotPieces {
  PoolBullet* poolBullet = nullptr;
  PoolBulletPower* poolBulletPower = nullptr;
  ExplosionPool* explosionPool = nullptr;
  std::shared_ptr<ShotLooks> looks;
  /// The Shield booster's template, for every Player's `shield`.
  Prefab shieldTemplate;
};

namespace ShotPrefabs {
std::shared_ptr<ShotLooks> CreateLooks();
/// An ordinary shot of player id's colour: a small sphere trigger on a kinematic body, a ball
/// and a trail.
Prefab BulletTemplate(std::shared_ptr<ShotLooks> looks, int id, const ShotSizes& sizes = {});
/// A power shot: the bullet with the rocket, bomb and hammer models and their blasts.
Prefab PowerBulletTemplate(std::shared_ptr<ShotLooks> looks, const ShotSizes& sizes = {});
Prefab HammerExplosionTemplate(std::shared_ptr<ShotLooks> looks, float radius);
Prefab BombExplosionTemplate(std::shared_ptr<ShotLooks> looks, float radius);
Prefab RocketExplosionTemplate(std::shared_ptr<ShotLooks> looks, float radius);
Prefab ShieldTemplate(std::shared_ptr<ShotLooks> looks, float radius);

/// The battle controller's shot tables (trail and laser materials).
void FillBattleTables(CanonDiceGame& cdg, const ShotLooks& looks);

/// The four colour pools, their dispatcher, the power pool and the explosion pool, under parent.
ShotPieces BuildShotPieces(Scene& scene, CanonDiceGame& cdg, Transform* parent, const ShotSizes& sizes = {});
}  // namespace ShotPrefabs

/// The shot pieces with small pools, as the tests build them.
ShotPieces SetUpShotsForTests(Scene& scene, CanonDiceGame& cdg);
