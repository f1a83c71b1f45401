/*
 * Sets up the battle's changeable looks on the CanonDiceGame it is given: floor and border
 * materials, two wide planes, a hidden set of test shapes and, for developers, a strip of buttons.
 * Build is the way in and the helpers above it each make one piece. Results are not returned but
 * stored in the game's own fields, and the strip's buttons later call back into that same game.
 * The game must therefore outlive the buttons.
 */
#include "scene/looks_prefabs.hpp"

#include <functional>
#include <memory>
#include <string>

#include "battle/canon_dice_game.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/material.hpp"
#include "platform/scene/mesh.hpp"
#include "platform/scene/mesh_filter.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scene/ui_builder.hpp"

namespace LooksPrefabs {
namespace {
using namespace UIBuilder;

// Makes a new material on every call, so recolouring one floor or the water leaves the others as
// they are.
std::shared_ptr<Material> Unlit(const Color& c, const std::string& name) {
  auto m = std::make_shared<Material>(c, name);
  m->shading = Material::Shading::Unlit;
  return m;
}

// The height is local to the parent. The floor sits at -3 and the water at -2.5, so the water
// covers the floor whenever it is shown.
GameObject* Plane(Scene& scene, const std::string& name, Transform* parent, float y, const std::shared_ptr<Material>& m) {
  GameObject* go = scene.CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(Vector3(0.0f, y, 0.0f));
  // Far wider than any board and its framing, so no edge shows.
  go->transform()->SetLocalScale(Vector3(60.0f, 1.0f, 60.0f));
  go->AddComponent<MeshFilter>(Mesh::BuiltIn(Mesh::Primitive::Plane));
  auto* r = go->AddComponent<MeshRenderer>(m);
  r->castShadows = false;
  return go;
}

// The meshes the testing aid offers, as groups of shapes (its parent's grandchildren).
Transform* TestMeshes(Scene& scene, Transform* parent) {
  // Two levels deep on purpose: ParentMesh holds Group0 and Group1, and each group holds Shape0 to
  // Shape2.
  GameObject* root = scene.CreateGameObject("ParentMesh", parent);
  const Mesh::Primitive groups[2][3] = {{Mesh::Primitive::Cube, Mesh::Primitive::RoundedCube, Mesh::Primitive::Sphere},
                                        {Mesh::Primitive::Cylinder, Mesh::Primitive::Disc, Mesh::Primitive::Ring}};
  const Color colours[3] = {Color::FromBytes(255, 204, 41), Color::FromBytes(120, 220, 230), Color::FromBytes(240, 120, 160)};
  for (int g = 0; g < 2; ++g) {
    GameObject* group = scene.CreateGameObject("Group" + std::to_string(g), root->transform());
    for (int k = 0; k < 3; ++k) {
      GameObject* shape = scene.CreateGameObject("Shape" + std::to_string(k), group->transform());
      shape->AddComponent<MeshFilter>(Mesh::BuiltIn(groups[g][k]));
      // Colours go by place in the group, so both groups repeat the same three, but each shape has
      // its own material. Group 1, shape 2 gives 1 * 3 + 2, so "TestMesh5".
      shape->AddComponent<MeshRenderer>(std::make_shared<Material>(colours[k], "TestMesh" + std::to_string(g * 3 + k)));
    }
  }
  // Inactive, so the shapes do not show in the battle; the game still reaches them through the
  // returned transform.
  root->SetActive(false);
  return root->transform();
}

// The developer strip: small cycling buttons along the menu's left edge, each with its value.
void DeveloperStrip(Scene& scene, CanonDiceGame& cdg, Transform* menu) {
  GameObject* strip = scene.CreateGameObject("LooksControls", menu);
  strip->AddComponent<RectTransform>()->Stretch();
  const Vector2 left(0.0f, 0.5f);
  // One button of the strip. The callbacks hold the game by reference and are copied into the
  // buttons, so the game has to live as long as they do.
  struct Row {
    const char* caption;
    std::function<void()> onClick;
  } rows[] = {
      {"SKIN", [&cdg] { cdg.OnClick_NextSkin(); }},
      {"STYLE", [&cdg] { cdg.OnClick_NextDefaultSkin(); }},
      {"BG", [&cdg] { cdg.OnClick_NextBackGround(); }},
      {"MESH", [&cdg] { cdg.Test_ChangeMeshCube(); }},
      {"TURN", [&cdg] { cdg.Test_RotateCube90(); }},
  };
  for (int i = 0; i < 5; ++i) {
    // Rows are 90 apart and 76 tall, which leaves a gap of 14: they sit at 260, 170, 80, -10 and
    // -100 around the middle of the edge.
    const float y = 260.0f - i * 90.0f;
    ButtonWithCaption(scene, strip->transform(), std::string("Looks") + rows[i].caption, rows[i].caption, left,
                                  Vector2(20 + 75, y), Vector2(150, 76), Palette::Shade, rows[i].onClick);
    // The first two rows, SKIN and STYLE, have a number beside them. The game gets these labels to
    // write to; without dev its two text fields are not set here.
    if (i < 2) {
      Text* value = Label(scene, strip->transform(), std::string("Looks") + rows[i].caption + "Value", "0", left,
                          Vector2(215, y), Vector2(70, 76), 40, Palette::Paper);
      Outline(value);
      (i == 0 ? cdg._skinIndexText : cdg._defaultSkinIndexText) = value;
    }
  }
}
}  // namespace

Color FloorColour() { return Color(0.55f, 0.80f, 0.96f, 1.0f); }

void Build(Scene& scene, CanonDiceGame& cdg, Transform* battleRoot, Transform* menu, bool dev) {
  // Entry 0 is in use; entries 1 and 2 are the sources of background styles 0 and 1.
  cdg.m_bang = {Unlit(FloorColour(), "Bang"), Unlit(FloorColour(), "Bang day"),
                Unlit(Color::FromBytes(58, 52, 96), "Bang dusk")};
  // Entry 0 of the borders is the board's own wall material when there is one, so a change to it
  // shows on the board too. Without board looks a plain white material keeps the list at three
  // entries.
  std::shared_ptr<Material> wall = cdg.boardLooks ? cdg.boardLooks->m_wall : nullptr;
  cdg.m_vienbang = {wall ? wall : std::make_shared<Material>(Color::white(), "VienBang"),
                    std::make_shared<Material>(Color::FromBytes(222, 226, 236), "VienBang day"),
                    std::make_shared<Material>(Color::FromBytes(150, 140, 210), "VienBang dusk")};
  if (cdg.boardLooks) cdg.m_CubeOutline = cdg.boardLooks->m_CubeOutline;
  // The plane shares entry 0 itself, not a copy, so recolouring that entry recolours the floor.
  Plane(scene, "Bang", battleRoot, -3.0f, cdg.m_bang[0]);
  cdg.waterObject = Plane(scene, "Water", battleRoot, -2.5f, Unlit(Color::FromBytes(44, 128, 204), "Water"));
  cdg.waterObject->SetActive(false);
  cdg.parentMesh = TestMeshes(scene, battleRoot);
  // Comes after parentMesh is set, once all six shapes are in place.
  cdg.GetAllMeshFromParentMesh();
  if (dev && menu) DeveloperStrip(scene, cdg, menu);
}

}  // namespace LooksPrefabs
