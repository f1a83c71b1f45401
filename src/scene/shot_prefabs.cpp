/*
 * Builds the objects a shot needs at run time: the shared materials, the coloured and power
 * bullets, their explosions and the shield. Bullets, blasts and shields are described as
 * templates, functions that build a fresh object into a given scene under a given parent when
 * called. BuildShotPieces ties it together: it creates the looks, passes the trail and laser
 * materials to the game, then gives the bullet pools their amounts and templates. The templates
 * hold the looks by shared pointer, so the materials stay alive as long as a template does. A
 * colour id from 0 to 3 picks the same player colour in each material list.
 */
#include "scene/shot_prefabs.hpp"

#include <string>

#include "battle/canon_dice_game.hpp"
#include "board/battle_layers.hpp"
#include "board/pool_bullet.hpp"
#include "board/pool_bullet_colour.hpp"
#include "board/pool_bullet_power.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/material.hpp"
#include "platform/scene/mesh.hpp"
#include "platform/scene/mesh_filter.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/scene/particle_system.hpp"
#include "platform/scene/trail_renderer.hpp"
#include "players/bullet.hpp"
#include "players/explosion.hpp"
#include "players/explosion_pool.hpp"
#include "players/shield.hpp"

namespace {
// The shot colours follow the board's player colours, a little lighter so shots read over cubes.
const Color kColours[4] = {Color::FromBytes(255, 214, 64), Color::FromBytes(72, 150, 255),
                           Color::FromBytes(255, 84, 84), Color::FromBytes(84, 214, 110)};

// The colour's alpha does not switch blending on by itself: the see-through looks (trails at 0.8,
// shield at 0.35) also pass transparent as true.
std::shared_ptr<Material> MakeMaterial(const Color& c, const std::string& name, bool unlit, bool transparent = false) {
  auto m = std::make_shared<Material>(c, name);
  m->shading = unlit ? Material::Shading::Unlit : Material::Shading::Lit;
  m->transparent = transparent;
  return m;
}

// Returns the renderer rather than the filter, so a caller can go on to set shadows or keep it on
// the bullet.
MeshRenderer* AddMesh(GameObject* go, Mesh::Primitive primitive, const std::shared_ptr<Material>& material) {
  go->AddComponent<MeshFilter>(Mesh::BuiltIn(primitive));
  return go->AddComponent<MeshRenderer>(material);
}

// The model is left inactive, so a newly built power bullet shows none of its three shapes until
// one is switched on.
GameObject* Model(Scene& scene, const char* name, Transform* parent, Mesh::Primitive primitive,
                  const std::shared_ptr<Material>& material, const Vector3& scale) {
  GameObject* go = scene.CreateGameObject(name, parent);
  go->transform()->SetLocalScale(scale);
  AddMesh(go, primitive, material);
  go->SetActive(false);
  return go;
}

// A shot's trigger and the kinematic body a moving volume needs to report its touches. The
// muzzles stand above the cube tops, so the volume is an upright capsule that reaches from just
// over the shot down to them: it meets the cubes, walls and cannons the shot flies over.
void AddShotVolume(GameObject* go, float radius, float reachBelow) {
  auto* body = go->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* capsule = go->AddComponent<CapsuleCollider>();
  capsule->SetDirection(1);
  capsule->SetRadius(radius);
  const float height = reachBelow + 2.0f * radius;  // from radius above the centre down
  capsule->SetHeight(height);
  // The centre drops so that the top stays one radius above the shot while the rest hangs below.
  // With radius 0.5 and reachBelow 3 the height is 4 and the centre sits at -1.5, so the capsule
  // spans from 0.5 down to -3.5.
  capsule->SetCenter(Vector3(0.0f, radius - 0.5f * height, 0.0f));
  capsule->SetIsTrigger(true);
  // Shots that cross do nothing to each other; in one group they are not even paired.
  capsule->SetTriggerGroup(BattleLayers::kShotTriggerGroup);
}

// The part shared by coloured and power bullets. The root is returned and the Bullet component
// comes back through the reference, so each template can attach its own visuals to both.
GameObject* BulletRoot(Scene& scene, Transform* parent, const ShotSizes& sizes, Bullet*& bullet) {
  GameObject* root = scene.CreateGameObject("Bullet", parent);
  AddShotVolume(root, sizes.bulletRadius, sizes.bulletReachBelow);
  bullet = root->AddComponent<Bullet>();
  bullet->moveSpeed = sizes.bulletSpeed;
  bullet->layerPlane = Physics::LayerBit(BattleLayers::kWall);
  // LayerBit turns the wall's layer number into a mask, while kCubes is combined as it is because
  // it already is a mask. The hammer's mask is the wall plus the cubes.
  bullet->layerPlaneHammer = Physics::LayerBit(BattleLayers::kWall) | BattleLayers::kCubes;
  bullet->layerCube = BattleLayers::kCubes;
  return root;
}

// T must offer col and lifetime members. The template keeps name as a bare pointer and reads it at
// each later call, so pass a string literal or something that lives as long.
template <typename T>
Prefab BlastTemplate(std::shared_ptr<ShotLooks> looks, float radius, const char* name, const Color& burst) {
  return [looks, radius, name, burst](Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject(name, parent);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* sphere = root->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(true);
    GameObject* fx = scene.CreateGameObject("Burst", root->transform());
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->startColor = burst;
    ps->startLifetime = 0.8f;
    // The speed grows with the radius so that a bigger blast also looks bigger: radius 2 gives a
    // start speed of 8.
    ps->startSpeed = radius * 4.0f;
    ps->startSize = 0.5f;
    ps->spreadAngle = 180.0f;
    ps->burstCount = 40;
    ps->gravityModifier = 0.5f;
    ps->material = looks->m_blast;
    T* blast = root->AddComponent<T>();
    blast->col = sphere;
    blast->lifetime = 1.0f;
    return root;
  };
}
}  // namespace

namespace ShotPrefabs {

// The position in each list is the colour id, so kNames and kColours must keep the same order:
// yellow, blue, red, green.
std::shared_ptr<ShotLooks> CreateLooks() {
  auto looks = std::make_shared<ShotLooks>();
  static const char* kNames[4] = {"Yellow", "Blue", "Red", "Green"};
  for (int id = 0; id < 4; ++id) {
    const Color c = kColours[id];
    looks->m_Bullet.push_back(MakeMaterial(c, std::string("Bullet ") + kNames[id], true));
    looks->m_BulletTrail.push_back(MakeMaterial(Color(c.r, c.g, c.b, 0.8f), std::string("Trail ") + kNames[id], true, true));
    // Lasers are the shot colour moved 35% towards white: yellow (255, 214, 64) becomes about
    // (255, 228, 131).
    looks->m_lazer.push_back(MakeMaterial(Color::Lerp(c, Color::white(), 0.35f), std::string("Laser ") + kNames[id], true));
  }
  looks->m_rocket = MakeMaterial(Color::FromBytes(235, 238, 245), "Rocket", false);
  looks->m_bomb = MakeMaterial(Color::FromBytes(48, 52, 64), "Bomb", false);
  looks->m_hammer = MakeMaterial(Color::FromBytes(170, 120, 80), "Hammer", false);
  looks->m_blast = MakeMaterial(Color::FromBytes(255, 170, 60), "Blast", true);
  looks->m_shield = MakeMaterial(Color(0.6f, 0.85f, 1.0f, 0.35f), "Shield", true, true);
  return looks;
}

// The id is not checked and indexes the material lists when the template runs, so it must be 0 to
// 3. Sizes are copied in, so later changes to the caller's ShotSizes have no effect.
Prefab BulletTemplate(std::shared_ptr<ShotLooks> looks, int id, const ShotSizes& sizes) {
  return [looks, id, sizes](Scene& scene, Transform* parent) {
    Bullet* bullet = nullptr;
    GameObject* root = BulletRoot(scene, parent, sizes, bullet);
    GameObject* ball = scene.CreateGameObject("Ball", root->transform());
    // The scale is a diameter, twice the radius used for the capsule. The trail starts at 1.6
    // radii, a little narrower than the ball, and tapers to nothing.
    ball->transform()->SetLocalScale(Vector3(sizes.bulletRadius * 2.0f));
    bullet->rend = AddMesh(ball, Mesh::Primitive::Sphere, looks->m_Bullet[static_cast<size_t>(id)]);
    bullet->rend->castShadows = false;
    auto* trail = root->AddComponent<TrailRenderer>();
    trail->sharedMaterial = looks->m_BulletTrail[static_cast<size_t>(id)];
    trail->time = 0.18f;
    trail->startWidth = sizes.bulletRadius * 1.6f;
    trail->endWidth = 0.0f;
    bullet->trail = trail;
    return root;
  };
}

// One power bullet carries all three weapons: a hidden model and an explosion template for each,
// plus sparks for the hammer.
Prefab PowerBulletTemplate(std::shared_ptr<ShotLooks> looks, const ShotSizes& sizes) {
  const float hammerR = sizes.hammerBlastRadius, bombR = sizes.bombBlastRadius, rocketR = sizes.rocketBlastRadius;
  return [looks, sizes, hammerR, bombR, rocketR](Scene& scene, Transform* parent) {
    Bullet* bullet = nullptr;
    GameObject* root = BulletRoot(scene, parent, sizes, bullet);
    Transform* t = root->transform();
    bullet->rocket = Model(scene, "Rocket", t, Mesh::Primitive::Cylinder, looks->m_rocket, Vector3(0.35f, 0.35f, 1.1f));
    bullet->bomb = Model(scene, "Bomb", t, Mesh::Primitive::Sphere, looks->m_bomb, Vector3(0.8f));
    bullet->hammer = Model(scene, "Hammer", t, Mesh::Primitive::RoundedCube, looks->m_hammer, Vector3(1.2f, 0.6f, 0.6f));
    // This is a template too: no sparks exist until it is called, and it holds its own reference
    // to the looks for that moment.
    bullet->vfxHammerPrefab = [looks](Scene& s, Transform* p) {
      GameObject* fx = s.CreateGameObject("HammerSparks", p);
      auto* ps = fx->AddComponent<ParticleSystem>();
      ps->startColor = Color::FromBytes(255, 220, 120);
      ps->startLifetime = 0.4f;
      ps->startSize = 0.25f;
      ps->burstCount = 12;
      ps->material = looks->m_blast;
      return fx;
    };
    // Only templates are stored here, so building a power bullet creates no explosion objects.
    bullet->hammerExplosion = HammerExplosionTemplate(looks, hammerR);
    bullet->bombExplosion = BombExplosionTemplate(looks, bombR);
    bullet->rocketExplosion = RocketExplosionTemplate(looks, rocketR);
    return root;
  };
}

// The three explosion templates differ only in component type, object name and burst colour; the
// body, trigger and particles come from BlastTemplate.
Prefab HammerExplosionTemplate(std::shared_ptr<ShotLooks> looks, float radius) {
  return BlastTemplate<HammerExplosion>(std::move(looks), radius, "HammerExplosion", Color::FromBytes(255, 200, 90));
}
Prefab BombExplosionTemplate(std::shared_ptr<ShotLooks> looks, float radius) {
  return BlastTemplate<BombExplosion>(std::move(looks), radius, "BombExplosion", Color::FromBytes(255, 120, 40));
}
Prefab RocketExplosionTemplate(std::shared_ptr<ShotLooks> looks, float radius) {
  return BlastTemplate<RocketExplosion>(std::move(looks), radius, "RocketExplosion", Color::FromBytes(255, 160, 60));
}

// The trigger takes the radius and the dome twice that as its scale, so both must change together:
// radius 1.5 gives a dome scale of 3. Unlike bullets and blasts, the shield gets no rigidbody
// here.
Prefab ShieldTemplate(std::shared_ptr<ShotLooks> looks, float radius) {
  return [looks, radius](Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject("Shield", parent);
    root->tag = "Shield";
    auto* sphere = root->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(true);
    GameObject* dome = scene.CreateGameObject("Dome", root->transform());
    dome->transform()->SetLocalScale(Vector3(radius * 2.0f));
    MeshRenderer* r = AddMesh(dome, Mesh::Primitive::Sphere, looks->m_shield);
    r->castShadows = false;
    root->AddComponent<Shield>();
    return root;
  };
}

// Both lists are assigned whole, replacing what the game held, and are indexed by the same colour
// ids as the bullets.
void FillBattleTables(CanonDiceGame& cdg, const ShotLooks& looks) {
  cdg.m_BulletTrail = looks.m_BulletTrail;
  cdg.m_lazer = looks.m_lazer;
}

ShotPieces BuildShotPieces(Scene& scene, CanonDiceGame& cdg, Transform* parent, const ShotSizes& sizes) {
  ShotPieces pieces;
  // The looks must come first: the next call dereferences them and the templates below capture
  // them.
  pieces.looks = CreateLooks();
  FillBattleTables(cdg, *pieces.looks);

  GameObject* root = scene.CreateGameObject("ShotPools", parent);
  pieces.poolBullet = root->AddComponent<PoolBullet>();
  // The lambda is generic because each colour's pool is a type of its own. Amount and template are
  // set after AddComponent has returned, so a pool cannot rely on them in its constructor.
  auto colour = [&](auto* pool, int id) {
    pool->amount = sizes.bulletsPerColour;
    pool->templatePrefab = BulletTemplate(pieces.looks, id, sizes);
  };
  // The number must match the pool's colour in the order CreateLooks uses, or the pool would hand
  // out bullets of another colour.
  colour(scene.CreateGameObject("PoolBullet_Yellow", root->transform())->AddComponent<PoolBullet_Yellow>(), 0);
  colour(scene.CreateGameObject("PoolBullet_Blue", root->transform())->AddComponent<PoolBullet_Blue>(), 1);
  colour(scene.CreateGameObject("PoolBullet_Red", root->transform())->AddComponent<PoolBullet_Red>(), 2);
  colour(scene.CreateGameObject("PoolBullet_Green", root->transform())->AddComponent<PoolBullet_Green>(), 3);
  pieces.poolBulletPower = scene.CreateGameObject("PoolBulletPower", root->transform())->AddComponent<PoolBulletPower>();
  pieces.poolBulletPower->amount = sizes.powerBullets;
  pieces.poolBulletPower->templatePrefab = PowerBulletTemplate(pieces.looks, sizes);
  pieces.explosionPool = scene.CreateGameObject("ExplosionPool", root->transform())->AddComponent<ExplosionPool>();
  // No shield is built here; whoever takes the pieces calls the template to make one.
  pieces.shieldTemplate = ShieldTemplate(pieces.looks, sizes.shieldRadius);
  return pieces;
}
}  // namespace ShotPrefabs

// Small pools keep a test scene light: 4 bullets in each of four colours make 16, plus 2 power
// bullets. The other sizes keep their defaults, and the pools are created without a parent.
ShotPieces SetUpShotsForTests(Scene& scene, CanonDiceGame& cdg) {
  ShotSizes sizes;
  sizes.bulletsPerColour = 4;
  sizes.powerBullets = 2;
  return ShotPrefabs::BuildShotPieces(scene, cdg, nullptr, sizes);
}
