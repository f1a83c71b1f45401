/*
 * Builds the battle's pieces in code: four cannons, the pooled dice and plus objects, the
 * collision floor, the aiming aids and the hint hand. CreateLooks first makes the shared
 * materials, textures, sprites and the die mesh; the templates capture that PlayerLooks by shared
 * pointer, so what they build draws from one set. BuildPlayerPieces then sets gravity, fills the
 * tables of CanonDiceGame and instantiates the cannons, while AddPools hands the die and
 * plus-object templates to the pool manager. Player id is the common index: colours, materials,
 * dice textures, masks and name lists use the same order from 0 to 3. The builders also store the
 * objects they create in component fields, in an order that gives indexes and child positions
 * their meaning.
 */
#include "scene/player_prefabs.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "battle/canon_dice_game.hpp"
#include "board/battle_layers.hpp"
#include "board/pool_manager.hpp"
#include "game/game_manager.hpp"
#include "platform/assets/texture2d.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/line_renderer.hpp"
#include "platform/scene/material.hpp"
#include "platform/scene/mesh.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/scene/sprite.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/scene/text_mesh.hpp"
#include "platform/ui/animator.hpp"
#include "players/aim_controller.hpp"
#include "players/player.hpp"
#include "players/plus_map.hpp"
#include "players/plus_object.hpp"
#include "players/trajectory.hpp"
#include "players/trajectory_3d.hpp"
#include "scene/player_art.hpp"
#include "scene/prefab_helpers.hpp"
#include "scene/turret_models.hpp"

namespace {
using Prim = Mesh::Primitive;

// Colours of the four players: Yellow, Blue, Red, Green.
const Color kPlayerColours[4] = {Color::FromBytes(255, 205, 40), Color::FromBytes(60, 140, 255),
                                 Color::FromBytes(240, 70, 70), Color::FromBytes(70, 200, 90)};
// The darker partners of kPlayerColours, in the same player order; FillBattleTables uses them when
// the game has no frame colours of its own.
const Color kFrameColours[4] = {Color::FromBytes(200, 150, 0), Color::FromBytes(30, 90, 200),
                                Color::FromBytes(180, 40, 40), Color::FromBytes(40, 140, 60)};

// The pose is local to the parent, so a child inherits the parent's scale and rotation as well as
// its position. With the defaults it is an empty holder that sits exactly on its parent.
GameObject* Child(Scene& scene, const std::string& name, Transform* parent, const Vector3& pos = Vec3::zero,
                  const Vector3& scale = Vec3::one, const Vector3& euler = Vec3::zero) {
  GameObject* go = scene.CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(pos);
  go->transform()->SetLocalScale(scale);
  go->transform()->SetLocalEulerAngles(euler);
  return go;
}

// Returns the renderer rather than the object: callers store it for later recolouring or go
// through gameObject() to reach the object itself.
MeshRenderer* AddMesh(GameObject* go, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& m) {
  go->AddComponent<MeshFilter>(mesh);
  return go->AddComponent<MeshRenderer>(m);
}

// The scale belongs to the new child and is passed on to anything parented under it, so parts that
// must keep their own proportions need an unscaled holder between them.
MeshRenderer* MeshChild(Scene& scene, const std::string& name, Transform* parent, Prim prim,
                        const std::shared_ptr<Material>& m, const Vector3& pos, const Vector3& scale,
                        const Vector3& euler = Vec3::zero) {
  return AddMesh(Child(scene, name, parent, pos, scale, euler), Mesh::BuiltIn(prim), m);
}

// Sprites lie in their x-y plane and are seen from -z; turned by 90 degrees about x they lie flat
// on the floor, seen from above.
const Vector3 kFlat{90.0f, 0.0f, 0.0f};

// Negative codes pick the two fixed materials, and other values wrap around the paint list: with
// ten paints, paint 12 gives entry 2. The list must not be empty, since its size is the divisor.
std::shared_ptr<Material> PartPaint(const PlayerLooks& looks, int paint) {
  if (paint == -1) return looks.metal;
  if (paint == -2) return looks.dark;
  return looks.turretPaints[static_cast<size_t>(paint) % looks.turretPaints.size()];
}

// Gives the labels one common look, bold with a thin outline. The text stays unset here, and so
// does the drawing order, which AddLabels raises for the labels that must show over the board.
TextMesh* Label(Scene& scene, const std::string& name, Transform* parent, float size, const Vector3& pos) {
  GameObject* go = Child(scene, name, parent, pos);
  auto* t = go->AddComponent<TextMesh>();
  t->characterSize = size;
  t->bold = true;
  t->outlineWidth = 0.12f;
  return t;
}
}  // namespace

namespace PlayerPrefabs {

// Level 0 is a plain 1 to 6, and higher levels raise the high faces faster. The product is formed
// before the integer division, so fractions are dropped: level 1 gives 1, 2, 4, 5, 6, 7, and level
// 24 gives 13 on the first face and 48 on the last. CreateLooks paints these numbers and
// DiceTemplate stores them on the die, so both must come from this one function.
std::vector<Dice::DiceNumberUpgrade> FaceTables() {
  std::vector<Dice::DiceNumberUpgrade> tables(25);
  for (int level = 0; level < 25; ++level)
    for (int i = 0; i < 6; ++i)
      tables[static_cast<size_t>(level)].numbers[static_cast<size_t>(i)] = (i + 1) + level * (i + 2) / 4;
  return tables;
}

// One list per player id in the colour order Yellow, Blue, Red, Green. Entry 0 holds just "You",
// so the lists for the other three start at index 1.
std::vector<std::vector<std::string>> NameLists() {
  return {
      {"You"},
      {"Bluebell", "Skipper", "Marlin", "Indigo", "Cobalt", "Pebble", "Wade", "Azura", "Finn", "Misty", "Brook", "Sky"},
      {"Ember", "Rusty", "Scarlet", "Blaze", "Ruby", "Chili", "Flint", "Poppy", "Cinder", "Rosa", "Dash", "Maple"},
      {"Clover", "Sprout", "Olive", "Basil", "Fern", "Jade", "Moss", "Pickle", "Ivy", "Sage", "Kiwi", "Leaf"},
  };
}

// Paints the shop pictures pixel by pixel from the same part lists that AddBodyAndTurrets builds
// in 3D, so a change to a model shows in both. Entry k of icons and strokes belongs to entry k of
// a cannon's TurretArray.
TurretIcons TurretShopIcons(const PlayerLooks& looks) {
  constexpr int kSize = 96;
  const auto models = TurretModels::All();
  // Row 0 the icons, row 1 their outlines (the unfilled look of the unlock bar).
  auto tex = std::make_shared<Texture2D>(kSize * kTurretCount, kSize * 2, Color::clear());
  tex->name = "TurretShopIcons";
  const Color stand = kPlayerColours[0];
  const Color outline(0.22f, 0.24f, 0.32f, 0.55f);
  TurretIcons out;
  for (int k = 0; k < kTurretCount; ++k) {
    // The wrap lets kTurretCount exceed the number of models, in which case models repeat.
    // AddBodyAndTurrets uses the same rule, which keeps icon and turret in step.
    const TurretModel& model = models[static_cast<size_t>(k) % models.size()];
    for (int py = 0; py < kSize; ++py)
      for (int px = 0; px < kSize; ++px) {
        // The model from the side, standing on the yellow cannon body, parts drawn in order.
        const float x = (px + 0.5f) / kSize * 3.2f - 1.6f, y = (py + 0.5f) / kSize * 3.0f - 0.7f;
        Color c = Color::clear();
        // The stand is painted first and the parts follow, so a part that covers the same point
        // hides it. Among the parts the last one in the list wins, because there is no depth test
        // here.
        if (std::fabs(x) < 1.1f && y > -0.55f && y < 0.05f) c = Color(stand.r * 0.85f, stand.g * 0.85f, stand.b * 0.85f, 1.0f);
        for (const TurretPart& part : model.parts)
          if (TurretModels::Covers(part, x, y)) {
            const Color paint = PartPaint(looks, part.paint)->color;
            // Lighter towards the top, as the sun falls on the models in play.
            const float up = (y - part.position.y) / TurretModels::SideExtent(part).y;
            // The factor is 0.8 at the part's centre, 1.0 at one extent above it and 0.6 at one
            // extent below. The clamp keeps points beyond the extent inside that range.
            const float shade = 0.8f + 0.2f * std::clamp(up, -1.0f, 1.0f);
            c = Color(paint.r * shade, paint.g * shade, paint.b * shade, 1.0f);
          }
        tex->SetPixel(k * kSize + px, py, c);
        // The outline is a flat silhouette: a pixel painted in the icon gets the outline colour
        // one cell higher. For turret 2, px 10 and py 5, the icon pixel is (202, 5) and its
        // outline pixel is (202, 101).
        if (c.a > 0.0f) tex->SetPixel(k * kSize + px, kSize + py, outline);
      }
    for (int row = 0; row < 2; ++row) {
      auto sprite = Sprite::Create(tex, 100.0f);
      // The sprites share one texture, so the rectangle is what tells them apart. Turret 2's
      // outline, for example, takes x 192, y 96 and a 96 by 96 area.
      sprite->rect = Vector4(static_cast<float>(k * kSize), static_cast<float>(row * kSize), static_cast<float>(kSize),
                             static_cast<float>(kSize));
      (row == 0 ? out.icons : out.strokes).push_back(sprite);
    }
  }
  // One Apply after the last turret covers the whole sheet, since the icons and outlines live in
  // the same texture.
  tex->Apply();
  return out;
}

// Must run before the other builders, which index these lists without checking their length. The
// per-player lists get four entries in id order.
std::shared_ptr<PlayerLooks> CreateLooks() {
  auto looks = std::make_shared<PlayerLooks>();
  for (int id = 0; id < 4; ++id) {
    const Color c = kPlayerColours[id];
    looks->m_Turret.push_back(Paint(c, "Turret" + std::to_string(id)));
    looks->m_Trajectory.push_back(Paint(Color(c.r, c.g, c.b, 0.9f), "Trajectory" + std::to_string(id), true));
    looks->m_Ring.push_back(Paint(Color(c.r * 0.9f, c.g * 0.9f, c.b * 0.9f, 1.0f), "Ring" + std::to_string(id), true));
  }
  const auto tables = FaceTables();
  // Both lists are sized up front because the loop below takes references into them by player id.
  looks->diceFaces.resize(4);
  looks->diceSameNumber.resize(4);
  for (int id = 0; id < 4; ++id) {
    auto& faces = looks->diceFaces[static_cast<size_t>(id)];
    // Entry k - 1 is level k's atlas; level 0 uses the last entry.
    for (int level = 1; level <= 24; ++level)
      faces.push_back(PlayerArt::FaceAtlas(tables[static_cast<size_t>(level)].numbers, kPlayerColours[id],
                                "Dice" + std::to_string(id) + "_" + std::to_string(level)));
    // Level 0 goes in last, at index 24, so that level k can sit at k - 1. DiceTemplate relies on
    // this when it takes back() as a new die's starting texture.
    faces.push_back(PlayerArt::FaceAtlas(tables[0].numbers, kPlayerColours[id], "Dice" + std::to_string(id) + "_0"));
    for (int n = 0; n < 10; ++n) {
      std::array<int, 6> same;
      same.fill(n);
      // Here the index is the shown number itself, without the shift used for levels: entry 7 is
      // an atlas with 7 on six faces.
      looks->diceSameNumber[static_cast<size_t>(id)].push_back(
          PlayerArt::FaceAtlas(same, kPlayerColours[id], "DiceSame" + std::to_string(id) + "_" + std::to_string(n)));
    }
  }
  looks->diceMesh = PlayerArt::DiceMesh();
  looks->diceMaterial = Paint(Color::white(), "Dice");
  // BoosterIcon returns null for number 0, and that null is stored too. Skipping it would shift
  // the list, and booster numbers would no longer work as indexes.
  for (int b = 0; b < PlayerArt::kBoosterIcons; ++b)
    looks->boosterIcons.push_back(PlayerArt::BoosterIcon(b, "Booster" + std::to_string(b)));
  looks->disc = PlayerArt::RoundSprite(0.0f, "Disc");
  // The inner limit is a fraction of the radius, so the rim fills the outer fifth. Drawn at scale
  // 2.0 it spans diameters 1.6 to 2.0.
  looks->ring = PlayerArt::RoundSprite(0.8f, "Rim");
  const Color paints[10] = {Color::FromBytes(250, 250, 245), Color::FromBytes(255, 170, 60), Color::FromBytes(150, 110, 220),
                            Color::FromBytes(255, 215, 0),   Color::FromBytes(120, 220, 230), Color::FromBytes(160, 160, 150),
                            Color::FromBytes(240, 120, 160), Color::FromBytes(90, 200, 140),  Color::FromBytes(230, 60, 60),
                            Color::FromBytes(120, 140, 170)};
  for (int i = 0; i < 10; ++i) looks->turretPaints.push_back(Paint(paints[i], "TurretPaint" + std::to_string(i)));
  looks->metal = Paint(Color::FromBytes(190, 195, 205), "Metal");
  looks->dark = Paint(Color::FromBytes(45, 48, 58), "Dark");
  looks->skin = Paint(Color::FromBytes(255, 214, 170), "Skin");
  looks->ghost = Paint(Color(1, 1, 1, 0.75f), "Ghost");
  // The colour's alpha of 0.75 goes together with this flag, and the tube below is set up the same
  // way.
  looks->ghost->transparent = true;
  looks->tube = Paint(Color(1.0f, 0.85f, 0.2f, 0.85f), "Tube");
  looks->tube->transparent = true;
  // Shared by the aiming bars, the tube ring and the laser's two glows, so changing this
  // material's colour changes them together.
  looks->aimLine = Paint(Color(1, 1, 1, 0.9f), "AimLine", true);
  return looks;
}

// The parts of a cannon, in the order the template builds them.
namespace {
// Adds the hit box to the cannon's root, then the visible body and the turret skins. The visible
// parts get no colliders here, so swapping a skin does not change what a shot can hit.
void AddBodyAndTurrets(Scene& scene, Player* player, const std::shared_ptr<PlayerLooks>& looks) {
  GameObject* root = player->gameObject();
  auto* hitBox = root->AddComponent<BoxCollider>();
  // The cannon's own body, reaching a little toward the board: the stand is kStandMargin
  // beyond the outer cells, so the front stops short of the wall line's outer face by a
  // shot's width. A shot flying straight at the cannon bounces off the wall in front of it, and
  // one that grazes the outside of that wall passes by; the cannon is reached by shots that
  // come in beside the walls after bouncing around the board.
  hitBox->SetSize(Vector3(kHitWidth, 3.0f, kHitFront + kHitBack));
  // The offset centre makes the box run from -kHitBack to +kHitFront in z: half the difference
  // plus half the sum gives kHitFront, and minus it gives -kHitBack. In y it stands on the
  // cannon's origin and reaches 3.0.
  hitBox->SetCenter(Vector3(0.0f, 1.5f, 0.5f * (kHitFront - kHitBack)));
  Transform* r = root->transform();

  // The cannon body; its holder is what the recoil shakes on a bot.
  GameObject* holder = Child(scene, "Cannon", r);
  player->canonRend = MeshChild(scene, "Body", holder->transform(), Prim::Cylinder, looks->m_Turret[0],
                                Vector3(0, 0.5f, 0), Vector3(2.6f, 0.5f, 2.6f));
  // The cap hangs under the scaled body, so its numbers are multiplied by the body's scale: the
  // offset of 1.0 becomes 0.5, which puts it at height 1.0, and its width of 0.55 becomes 1.43.
  MeshChild(scene, "Cap", player->canonRend->transform(), Prim::Sphere, looks->metal, Vector3(0, 1.0f, 0),
            Vector3(0.55f, 0.9f, 0.55f));

  // Turret skins for the user's cannon; child 0 of each is the part that follows the body.
  GameObject* turrets = Child(scene, "Turrets", r, Vector3(0, 1.0f, 0));
  // The skins are built in the same order as the shop icons, so one turret index serves both.
  const auto models = TurretModels::All();
  for (int k = 0; k < kTurretCount; ++k) {
    const TurretModel& model = models[static_cast<size_t>(k) % models.size()];
    GameObject* turret = Child(scene, std::string("Turret_") + model.name, turrets->transform());
    GameObject* part = Child(scene, "Model", turret->transform());
    for (size_t p = 0; p < model.parts.size(); ++p) {
      const TurretPart& tp = model.parts[p];
      MeshChild(scene, "Part" + std::to_string(p), part->transform(), tp.primitive, PartPaint(*looks, tp.paint),
                tp.position, tp.scale, tp.euler);
    }
    // The skins occupy the same spot, so they start hidden and one has to be switched on to be
    // seen.
    turret->SetActive(false);
    player->TurretArray.push_back(turret);
  }
}

// Three barrels side by side: animator object, mount (child 0), turning part (child 1),
// and under it the base that faces the board with its tube and muzzle.
void AddBarrels(Scene& scene, Player* player, const std::shared_ptr<PlayerLooks>& looks) {
  Transform* r = player->transform();
  for (int i = 0; i < 3; ++i) {
    // Places the barrels at x = -0.8, 0 and 0.8.
    const float x = (static_cast<float>(i) - 1.0f) * 0.8f;
    GameObject* barrel = Child(scene, "Barrel" + std::to_string(i), r, Vector3(x, 1.7f, 0));
    // The animator and the muzzle are each pushed once per pass, so anim[i] and canon[i] belong to
    // the same barrel.
    player->anim.push_back(barrel->AddComponent<Animator>());
    MeshChild(scene, "Mount", barrel->transform(), Prim::Sphere, looks->dark, Vec3::zero, Vector3(0.55f));
    // The swivel carries the base, tube, lip and muzzle, so turning it swings them together while
    // the mount stays still. It must be created after the mount to remain child 1.
    GameObject* swivel = Child(scene, "Swivel", barrel->transform());
    GameObject* base = Child(scene, "Base" + std::to_string(i), swivel->transform());
    // A cylinder stands along its y axis; the turn of 90 degrees about x lays it along z, the
    // barrel's forward direction. That is why the length is the middle number of the scale.
    MeshChild(scene, "Tube", base->transform(), Prim::Cylinder, looks->metal, Vector3(0, 0, 0.75f),
              Vector3(0.38f, 0.75f, 0.38f), Vector3(90, 0, 0));
    MeshChild(scene, "Lip", base->transform(), Prim::Cylinder, looks->dark, Vector3(0, 0, 1.5f),
              Vector3(0.46f, 0.08f, 0.46f), Vector3(90, 0, 0));
    // The muzzle is an empty point just beyond the lip, at 1.6 against 1.5. Being under the base,
    // it follows the barrel's aim.
    player->canon.push_back(Child(scene, "Muzzle" + std::to_string(i), base->transform(), Vector3(0, 0, 1.6f))->transform());
  }
}

// Rings and outline on the floor around the base.
void AddFloorRings(Scene& scene, Player* player, const std::shared_ptr<PlayerLooks>& looks) {
  Transform* r = player->transform();
  // Ring 0 lies at height 0.04 with scale 3.6 and ring 1 at 0.06 with scale 4.3. Together with the
  // outline at 0.03 they have separate heights, so that overlapping flat pieces do not flicker
  // against each other.
  for (int i = 0; i < 2; ++i)
    player->rings.push_back(MeshChild(scene, "Ring" + std::to_string(i), r, Prim::Ring, looks->m_Ring[0],
                                      Vector3(0, 0.04f + 0.02f * static_cast<float>(i), 0),
                                      Vector3(3.6f + 0.7f * static_cast<float>(i), 1.0f, 3.6f + 0.7f * static_cast<float>(i))));
  GameObject* outline = Child(scene, "Outline", r, Vector3(0, 0.03f, 0), Vector3(4.0f), kFlat);
  player->outLine = outline->AddComponent<SpriteRenderer>(looks->ring);
}

// The throw arc: landing marker (child 0), line (child 1), ring of the tube drawing (child 2).
void AddThrowArc(Scene& scene, Player* player, const std::shared_ptr<PlayerLooks>& looks) {
  // The arc's origin is 2.4 above the cannon's, and positions below are relative to it. Marker,
  // line and ring must be created in this order to keep their child numbers.
  Transform* r = player->transform();
  GameObject* arc = Child(scene, "Trajectory", r, Vector3(0, 2.4f, 0));
  GameObject* marker = Child(scene, "Target", arc->transform(), Vec3::zero, Vector3(1.6f), kFlat);
  marker->AddComponent<SpriteRenderer>(looks->ring);
  GameObject* line = Child(scene, "Line", arc->transform());
  auto* lineRenderer = line->AddComponent<LineRenderer>();
  lineRenderer->startWidth = 0.32f;
  lineRenderer->endWidth = 0.18f;
  lineRenderer->sharedMaterial = looks->m_Trajectory[0];
  lineRenderer->SetPositionCount(Trajectory::kPointCount);
  // The offset of -2.3 under an origin at 2.4 leaves the ring 0.1 above the cannon's base, just
  // over the floor rings.
  GameObject* tubeRing = MeshChild(scene, "TubeRing", arc->transform(), Prim::Ring, looks->aimLine,
                                   Vector3(0, -2.3f, 0), Vector3(5.2f, 1.0f, 5.2f))->gameObject();
  tubeRing->SetActive(false);
  auto* trajectory = arc->AddComponent<Trajectory>();
  trajectory->player = player;
  trajectory->target = marker->transform();
  trajectory->lineRendererArray = lineRenderer;
  trajectory->ringObject = tubeRing;
  // The mask selects the plus objects' layer, not the layer the dice are on.
  trajectory->layerDice = Physics::LayerBit(BattleLayers::kPlusObject);
  player->trajectory = trajectory;
}

// The figure behind the cannon: human (child 0), torso in the cannon's colour (child 1),
// ghost (child 2) for bonus levels.
void AddFigure(Scene& scene, Player* player, const std::shared_ptr<PlayerLooks>& looks) {
  // Head and legs go under the human holder, while the torso is a separate child of the figure.
  // Hiding the human therefore leaves the torso to be handled on its own.
  Transform* r = player->transform();
  GameObject* figure = Child(scene, "StickMan", r);
  GameObject* human = Child(scene, "Human", figure->transform());
  MeshChild(scene, "Head", human->transform(), Prim::Sphere, looks->skin, Vector3(0, 2.6f, 0), Vector3(0.8f));
  MeshChild(scene, "LegL", human->transform(), Prim::Cylinder, looks->dark, Vector3(0.2f, 0.45f, 0), Vector3(0.25f, 0.45f, 0.25f));
  MeshChild(scene, "LegR", human->transform(), Prim::Cylinder, looks->dark, Vector3(-0.2f, 0.45f, 0), Vector3(0.25f, 0.45f, 0.25f));
  // Starts with player 0's material like the body and rings, because one template serves the four
  // players.
  MeshChild(scene, "Torso", figure->transform(), Prim::Cylinder, looks->m_Turret[0], Vector3(0, 1.55f, 0), Vector3(0.75f, 0.6f, 0.55f));
  GameObject* ghost = MeshChild(scene, "Ghost", figure->transform(), Prim::Sphere, looks->ghost, Vector3(0, 2.0f, 0),
                                Vector3(1.3f, 1.8f, 1.3f))->gameObject();
  ghost->SetActive(false);
  player->stickMan = figure->transform();
  player->humanModel = human;
  player->ghostModel = ghost;
}

// Labels: the name and the shot counter, turned toward the camera at activation.
void AddLabels(Scene& scene, Player* player, const std::shared_ptr<PlayerLooks>& looks) {
  Transform* r = player->transform();
  GameObject* ui = Child(scene, "UI", r, Vector3(0, 3.2f, 0));
  player->UI = ui->transform();
  GameObject* nameUI = Child(scene, "NameUI", ui->transform());
  player->nameUI = nameUI->transform();
  // Both fields point at the same transform, so moving or scaling through one shows in the other.
  player->NameRect = nameUI->transform();
  player->nameText = Label(scene, "Name", nameUI->transform(), 0.55f, Vec3::zero);
  // The labels float above the board, but a floor marker lifted toward the camera can come
  // nearer to it than they are, and on some boards the cubes in front of a cannon stand
  // higher than its counter: they draw after every floor marker and over the scene, so they
  // always read.
  player->nameText->sortingOrder = kLabelSortingOrder;
  player->nameText->drawOnTop = true;
  GameObject* canvas = Child(scene, "CanvasBulletNumber", r, Vector3(0, 2.6f, 0));
  player->CanvasBulletNumber = canvas->transform();
  GameObject* counterUI = Child(scene, "BulletNumberUI", canvas->transform());
  player->bulletnumberUI = counterUI->transform();
  GameObject* rect = Child(scene, "BulletNumberRect", counterUI->transform());
  player->BulletNumberRect = rect->transform();
  // The counter's layers share one sorting order, so their z offsets give the stacking as seen
  // from -z: the frame at 0.02 is behind, the count at 0 is in the middle and the icon at -0.01 is
  // in front.
  GameObject* frame = Child(scene, "Frame", rect->transform(), Vector3(0, 0, 0.02f), Vector3(1.5f));
  player->frameBulletNumber.push_back(frame->AddComponent<SpriteRenderer>(looks->disc));
  player->frameBulletNumber.back()->sortingOrder = kLabelSortingOrder;
  player->frameBulletNumber.back()->drawOnTop = true;
  player->bulletNumberText = Label(scene, "Count", rect->transform(), Player::kCounterTextSize, Vec3::zero);
  player->bulletNumberText->text = "0";
  player->bulletNumberText->sortingOrder = kLabelSortingOrder;
  player->bulletNumberText->drawOnTop = true;
  GameObject* icon = Child(scene, "BoostIcon", rect->transform(), Vector3(0, 0, -0.01f), Vector3(1.2f));
  // No sprite is given here, so one must be assigned before the icon is switched on.
  player->boostIcon = icon->AddComponent<SpriteRenderer>();
  player->boostIcon->sortingOrder = kLabelSortingOrder;
  player->boostIcon->drawOnTop = true;
  icon->SetActive(false);
}

// The laser's line and its two glows (used by the laser booster).
void AddLaser(Scene& scene, Player* player, const std::shared_ptr<PlayerLooks>& looks) {
  Transform* r = player->transform();
  GameObject* laser = Child(scene, "Lazer", r);
  player->lazerRenderer = laser->AddComponent<LineRenderer>();
  player->lazerRenderer->startWidth = player->lazerRenderer->endWidth = 0.5f;
  // Two points, the start and the end of the beam.
  player->lazerRenderer->SetPositionCount(2);
  // Sits at the barrels' height of 1.7 and slightly ahead of their muzzles, 1.8 against 1.6. Both
  // glows hang on the cannon's root rather than on the line's object, so switching that object off
  // does not hide them.
  GameObject* laserStart = MeshChild(scene, "LazerMuzzle", r, Prim::Sphere, looks->aimLine, Vector3(0, 1.7f, 1.8f), Vector3(0.7f))->gameObject();
  GameObject* laserEnd = MeshChild(scene, "LazerEnd", r, Prim::Sphere, looks->aimLine, Vec3::zero, Vector3(0.9f))->gameObject();
  player->lazerMuzzle = laserStart;
  player->lazerEndMuzzle = laserEnd;
}

// Masks: the touch surface, the cubes the bot's barrel watches, and each colour's enemies.
void SetMasks(Player* player) {
  // BuildFloor puts its box on this layer, which is what gives touch rays a surface to hit.
  player->layerTouchRaycast = Physics::LayerBit(BattleLayers::kFloor);
  player->layerPlane = Physics::LayerBit(BattleLayers::kFloor);
  const LayerMask cubes = BattleLayers::kCubes;
  for (int id = 0; id < 4; ++id) {
    // The cube mask is the same for the four colours; the enemy list below is what differs by id.
    player->layerCubeArray.push_back(cubes);
    player->listLayerMaskEnemy.push_back({BattleLayers::EnemyOf(id)});
  }
}

}  // namespace

// Returns a recipe, not an object: each call builds a full cannon. The captured pointer keeps the
// looks alive as long as the recipe exists.
Prefab CannonTemplate(std::shared_ptr<PlayerLooks> looks) {
  return [looks](Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject("Player", parent);
    root->tag = "Player";  // shots, blasts and the laser kill what carries this tag
    // The component comes before the parts because the helpers below write their objects into its
    // fields.
    auto* player = root->AddComponent<Player>();
    AddBodyAndTurrets(scene, player, looks);
    AddBarrels(scene, player, looks);
    AddFloorRings(scene, player, looks);
    AddThrowArc(scene, player, looks);
    AddFigure(scene, player, looks);
    AddLabels(scene, player, looks);
    AddLaser(scene, player, looks);
    SetMasks(player);
    return root;
  };
}

// The collider, the visible cube and the face markers are sized from kDieSize, so changing that
// constant keeps them matched.
Prefab DiceTemplate(std::shared_ptr<PlayerLooks> looks) {
  return [looks](Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject("Dice", parent);
    root->SetLayer(BattleLayers::kDice);
    auto* dice = root->AddComponent<Dice>();
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(1.0f);
    body->SetDrag(0.25f);
    body->SetAngularDrag(1.2f);
    body->SetMaxAngularVelocity(14.0f);
    // A die lands at up to 30 units/s; tested only at each step's pose it would sink deep into
    // the floor for a step and could read as at rest there.
    body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    root->AddComponent<BoxCollider>()->SetSize(Vec3::one * kDieSize);
    dice->rigid = body;
    dice->torqueSpeed = 0.6f;
    // This mask selects the floor, the surface a die comes to rest on.
    dice->layerDice = Physics::LayerBit(BattleLayers::kFloor);
    // The same tables that painted the atlases: the numbers of level 5 match entry 4 of diceFaces.
    dice->listDiceNumberUpgrade = FaceTables();
    // Must keep the order of the normals in DiceMesh. Marker i then sits at the centre of the face
    // that shows atlas cell i, and so numbers[i]; a different order would make the die show one
    // number and count another.
    const Vector3 faces[6] = {Vec3::up, Vec3::down, Vec3::right, Vec3::left, Vec3::forward, Vec3::back};
    for (int i = 0; i < 6; ++i)
      dice->faceNumbers.push_back(Child(scene, "Face" + std::to_string(i), root->transform(), faces[i] * (0.5f * kDieSize)));
    for (int id = 0; id < 4; ++id) {
      // The four colour models fill the same space, with dices[id] belonging to player id. The
      // mesh is one unit wide, so the scale gives it the collider's size.
      GameObject* model = Child(scene, "Model" + std::to_string(id), root->transform(), Vec3::zero, Vec3::one * kDieSize);
      AddMesh(model, looks->diceMesh, looks->diceMaterial);
      // Each colour model draws with its own copy, as its face texture changes with the thrower.
      model->GetComponent<MeshRenderer>()->material()->SetTexture(
          "_MainTex", looks->diceFaces[static_cast<size_t>(id)].back());
      dice->dices.push_back(model);
    }
    return root;
  };
}

// Builds a trigger with the number look and one look per booster stacked on the same spot. The
// caller's looks are kept by the recipe, as in the other templates.
Prefab PlusObjectTemplate(std::shared_ptr<PlayerLooks> looks) {
  return [looks](Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject("PlusObject", parent);
    root->tag = "PlusObject";
    root->SetLayer(BattleLayers::kPlusObject);
    auto* plus = root->AddComponent<PlusObject>();
    auto* sphere = root->AddComponent<SphereCollider>();
    sphere->SetRadius(1.0f);
    // As a trigger it reports overlaps without pushing back, so shots and dice pass through
    // instead of bouncing off.
    sphere->SetIsTrigger(true);
    plus->sphereCollider = sphere;

    // The looks face -z, toward the camera the object is turned to; each activation places them
    // on the line of sight through the trigger, clear of the cubes around.
    GameObject* looksRoot = Child(scene, "Looks", root->transform());
    plus->looksRoot = looksRoot->transform();
    // Scale 2.0 makes the rim as wide as the trigger of radius 1.0. The disc of 1.8 reaches under
    // the rim, whose inner edge is at 1.6, so no gap shows between them.
    GameObject* rim = Child(scene, "Frame", looksRoot->transform(), Vector3(0, 0, 0.01f), Vector3(2.0f));
    plus->frame = rim->AddComponent<SpriteRenderer>(looks->ring);
    GameObject* main = Child(scene, "Main", looksRoot->transform());
    GameObject* disc = Child(scene, "Disc", main->transform(), Vector3(0, 0, 0.02f), Vector3(1.8f));
    plus->numberDisc = disc->AddComponent<SpriteRenderer>(looks->disc);
    plus->numberDisc->color = Color(0.1f, 0.1f, 0.18f, PlusObject::kNumberFillAlpha);
    plus->numberText = Label(scene, "Number", main->transform(), 0.55f, Vec3::zero);
    plus->main = main;
    // The number look and the booster looks start hidden, so an activation has to switch on the
    // one it wants; the rim stays on.
    main->SetActive(false);
    // The index is the booster number for both the icon and boosterObject, so kBoosterTypeCount
    // must not exceed PlayerArt::kBoosterIcons. Look 0 is built too, with an icon that has no
    // picture.
    for (int b = 0; b < PlusObject::kBoosterTypeCount; ++b) {
      GameObject* look = Child(scene, "Booster" + std::to_string(b), looksRoot->transform());
      GameObject* back = Child(scene, "Back", look->transform(), Vector3(0, 0, 0.02f), Vector3(1.8f));
      back->AddComponent<SpriteRenderer>(looks->disc)->color = Color(0.15f, 0.1f, 0.3f, 0.75f);
      Child(scene, "Glow", look->transform(), Vector3(0, 0, 0.015f), Vector3(1.95f))
          ->AddComponent<SpriteRenderer>(looks->ring)
          ->color = Color(1.0f, 0.85f, 0.2f, 1.0f);
      GameObject* icon = Child(scene, "Icon", look->transform(), Vector3(0, 0, 0.0f), Vector3(1.3f));
      icon->AddComponent<SpriteRenderer>(looks->boosterIcons[static_cast<size_t>(b)]);
      look->SetActive(false);
      plus->boosterObject.push_back(look);
    }
    return root;
  };
}

void ConfigurePhysics(PhysicsWorld& world) {
  // kGravity is a magnitude, so the minus sign makes it pull down. It is set on the world and
  // therefore acts on bodies other than the dice as well.
  world.SetGravity(Vector3(0.0f, -kGravity, 0.0f));
}

// Copies lists of shared pointers, so the game and the looks refer to the same materials and
// textures rather than to duplicates.
void FillBattleTables(CanonDiceGame& cdg, const PlayerLooks& looks) {
  cdg.colorPlayers.assign(std::begin(kPlayerColours), std::end(kPlayerColours));
  // Frame colours that are already set are kept, whereas the player colours above are overwritten.
  if (cdg.colorFrameBullet.empty()) cdg.colorFrameBullet.assign(std::begin(kFrameColours), std::end(kFrameColours));
  cdg.m_Turret = looks.m_Turret;
  cdg.m_Trajectory = looks.m_Trajectory;
  cdg.m_Ring = looks.m_Ring;
  // The loop follows the game's array, so the looks need at least that many players in both dice
  // lists.
  for (size_t id = 0; id < cdg.diceFaces.size(); ++id) {
    cdg.diceFaces[id] = looks.diceFaces[id];
    cdg.diceSameNumber[id] = looks.diceSameNumber[id];
  }
}

// Appends two pools and leaves existing entries alone, so calling it twice would register both
// kinds twice. The amounts are the number of objects for each pool.
void AddPools(PoolManager& pools, std::shared_ptr<PlayerLooks> looks, int dice, int plusObjects) {
  PoolManager::ObjectPool d;
  d.amount = dice;
  d.templatePrefab = DiceTemplate(looks);
  d.nameObject = PoolManager::NameObject::Dice;
  pools.ObjectPools.push_back(d);
  PoolManager::ObjectPool p;
  p.amount = plusObjects;
  p.templatePrefab = PlusObjectTemplate(looks);
  p.nameObject = PoolManager::NameObject::PlusObject;
  pools.ObjectPools.push_back(p);
}

// A collider without a renderer: it catches dice and rays but draws nothing.
GameObject* BuildFloor(Scene& scene, Transform* parent, float size) {
  GameObject* floor = scene.CreateGameObject("DiceFloor", parent);
  floor->SetLayer(BattleLayers::kFloor);
  auto* box = floor->AddComponent<BoxCollider>();
  box->SetSize(Vector3(size, 1.0f, size));
  // Half the thickness of 1.0 below the origin, which puts the top face exactly at the floor
  // object's own height.
  box->SetCenter(Vector3(0.0f, -0.5f, 0.0f));
  return floor;
}

AimController* BuildAimController(Scene& scene, const PlayerLooks& looks, Transform* parent) {
  // The fields are filled in before the matching EndBuild; further set-up belongs inside this
  // pair, and a return between the two would leave the build open.
  scene.BeginBuild();
  // Lying flat: local x is world x, local y is world z.
  GameObject* root = Child(scene, "AimController", parent, Vector3(0, 1.2f, 0), Vec3::one, kFlat);
  auto* aim = root->AddComponent<AimController>();
  // Two thin bars cross at the controller's origin. Since the root lies flat, this one runs 22
  // units along world x and the next one 22 units along world z.
  aim->horizontal = MeshChild(scene, "Horizontal", root->transform(), Prim::Cube, looks.aimLine, Vec3::zero,
                              Vector3(22.0f, 0.25f, 0.05f))->transform();
  aim->vertical = MeshChild(scene, "Vertical", root->transform(), Prim::Cube, looks.aimLine, Vec3::zero,
                            Vector3(0.25f, 22.0f, 0.05f))->transform();
  // An empty marker without a picture, used for its position.
  aim->pointTransform = Child(scene, "Point", root->transform())->transform();
  aim->layer = Physics::LayerBit(BattleLayers::kFloor);
  aim->speed = 14.0f;
  aim->ac = AnimationCurve::EaseInOut(0, 0, 1, 1);
  scene.EndBuild();
  return aim;
}

// Created at the top of the scene, unlike the other pieces, so its mesh is not shifted by a
// parent's transform.
Trajectory3D* BuildTrajectory3D(Scene& scene, const PlayerLooks& looks) {
  GameObject* go = scene.CreateGameObject("Trajectory3D");
  // Starts with an empty mesh of its own, so that filling it in with the tube's shape cannot alter
  // a mesh that other objects use.
  go->AddComponent<MeshFilter>(std::make_shared<Mesh>());
  auto* rend = go->AddComponent<MeshRenderer>(looks.tube);
  rend->castShadows = false;
  auto* tube = go->AddComponent<Trajectory3D>();
  tube->pmg = rend;
  return tube;
}

// Needs a current physics world beforehand, and a plusMap in the game if that is to get its mask.
// The same looks should go to AddPools so that dice and cannons share their materials.
PlayerPieces BuildPlayerPieces(Scene& scene, CanonDiceGame& cdg, std::shared_ptr<PlayerLooks> looks, Transform* parent) {
  PlayerPieces out;
  out.looks = looks;
  if (PhysicsWorld* world = PhysicsWorld::current()) {
    ConfigurePhysics(*world);
  } else {
    // The build carries on after this message: the pieces are still created, and it is the gravity
    // setting that is left out.
    Log::Error("the player pieces were built without a physics world, so the battle's gravity is missing: "
               "add the engine's systems before building the scene");
  }
  FillBattleTables(cdg, *looks);
  const Prefab cannon = CannonTemplate(looks);
  for (int id = 0; id < 4; ++id) {
    GameObject* go = scene.Instantiate(cannon, parent);
    go->name = "Player" + std::to_string(id);
    // The cannons start switched off and keep player 0's materials until they are given their own.
    go->SetActive(false);
    out.cannons.push_back(go->GetComponent<Player>());
  }
  // Position in the list is the player id, which matches the colour and mask tables.
  cdg.listCannon = out.cannons;
  out.floor = BuildFloor(scene, parent);
  out.aimController = BuildAimController(scene, *looks, parent);
  out.trajectory3D = BuildTrajectory3D(scene, *looks);

  GameObject* hand = scene.CreateGameObject("Hand", parent);
  MeshChild(scene, "Palm", hand->transform(), Prim::Sphere, looks->skin, Vector3(0, 1.2f, 0), Vector3(0.9f, 0.5f, 1.1f));
  MeshChild(scene, "Finger", hand->transform(), Prim::Cylinder, looks->skin, Vector3(0, 1.8f, 0.2f), Vector3(0.3f, 0.5f, 0.3f));
  // Hidden at the start; the game and the returned pieces both hold its transform and can show it.
  hand->SetActive(false);
  cdg.Hand = hand->transform();
  out.hand = hand->transform();

  // The same layer the throw arc looks for, so both find plus objects.
  if (cdg.plusMap) cdg.plusMap->layerDice = Physics::LayerBit(BattleLayers::kPlusObject);
  // The names are filled in when a game manager exists and has none yet, so a list set earlier is
  // kept and a second build does not add duplicates.
  if (GameManager* gm = GameManager::Instance; gm && gm->listNameBot.empty())
    for (auto& names : NameLists()) gm->listNameBot.push_back({names});
  return out;
}

}  // namespace PlayerPrefabs
