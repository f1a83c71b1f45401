/*
 * Builds the objects the battle is played with: pooled cubes and walls, the sweep and wave
 * triggers, and the number and share markers lying on the floor. CreateLooks makes one set of
 * materials, meshes and face tiles, and the cube and wall templates keep hold of that set, so the
 * cubes and walls made from them share it. BuildBoardPieces runs the whole job and leaves its
 * results in two places, the returned BoardPieces and the battle's own fields. The looks and
 * battle tables have to come first, because later steps read them. The map lists are assigned
 * separately and point into the library instead of copying it.
 */
#include "scene/board_prefabs.hpp"

#include <string>

#include "battle/canon_dice_game.hpp"
#include "board/battle_layers.hpp"
#include "board/cube.hpp"
#include "board/cube_skin_trigger.hpp"
#include "board/effect_manager.hpp"
#include "board/face_skins.hpp"
#include "board/number_on_floor.hpp"
#include "board/percent_on_floor.hpp"
#include "board/pool_cube.hpp"
#include "board/pool_wall.hpp"
#include "board/wall.hpp"
#include "board/wave_object.hpp"
#include "maps/map_library.hpp"
#include "scene/shot_prefabs.hpp"
#include "platform/assets/texture2d.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/material.hpp"
#include "platform/scene/mesh.hpp"
#include "platform/scene/mesh_filter.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/scene/sprite.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace {
// Each call makes a separate material, so a later change to one shows only on the renderers that
// were given that same pointer.
std::shared_ptr<Material> MakeMaterial(const Color& c, const std::string& name,
                                       Material::Shading shading = Material::Shading::Lit) {
  auto m = std::make_shared<Material>(c, name);
  m->shading = shading;
  return m;
}

// Returns the renderer because callers go on to keep it or switch its shadows off; the mesh filter
// has to be fetched from the object, as CubeTemplate does.
MeshRenderer* AddMesh(GameObject* go, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material) {
  go->AddComponent<MeshFilter>(mesh);
  return go->AddComponent<MeshRenderer>(material);
}

GameObject* UiChild(Scene& scene, const std::string& name, Transform* parent, Vector2 size) {
  GameObject* go = scene.CreateGameObject(name, parent);
  auto* rect = go->AddComponent<RectTransform>();
  rect->SetSizeDelta(size);
  return go;
}

// A flat world-space canvas lying on the floor, read from above.
Canvas* FloorCanvas(Scene& scene, const std::string& name, Transform* parent) {
  // The canvas is laid out in units of a hundredth of a world unit: 300 by 300 at scale 0.01
  // covers 3 by 3 world units, if the parent is unscaled. The quarter turn about x lays it flat,
  // which makes its local z axis vertical.
  Canvas* canvas = Canvas::Create(scene, name, Canvas::RenderMode::WorldSpace);
  GameObject* go = canvas->gameObject();
  go->transform()->SetParent(parent, false);
  go->GetComponent<RectTransform>()->SetSizeDelta(Vector2(300.0f, 300.0f));
  go->transform()->SetLocalScale(Vector3(0.01f));
  go->transform()->SetLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
  return canvas;
}

// The share marker's crown: gold with a dark rim, so it reads on cubes of every colour, the
// user's yellow included.
std::shared_ptr<Sprite> CrownSprite() {
  // The picture is listed from its top row down: 'o' is the rim, 'g' the gold and '.' stays clear.
  // Each row needs exactly w characters and there must be h rows, since the loops below index by
  // those constants.
  static const char* const kRows[] = {
      ".o....oo....o.", "ogo..oggo..ogo", "oggooggggooggo", "oggggggggggggo", "oggggggggggggo",
      "oggggggggggggo", "oooooooooooooo", "oggggggggggggo", "oooooooooooooo",
  };
  // Each character becomes a block of 8 by 8 texels, so the texture measures 112 by 72.
  constexpr int px = 8, w = 14, h = 9;
  auto t = std::make_shared<Texture2D>(w * px, h * px, Color::clear());
  t->name = "Crown";
  t->filterMode = Texture2D::Filter::Point;
  const Color gold = Color::FromBytes(255, 200, 40), rim = Color::FromBytes(70, 45, 10);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const char ch = kRows[row][col];
      if (ch == '.') continue;
      // Texture rows count from the bottom while kRows counts from the top, hence the flip: row 0
      // fills y 64 to 71 and row 8 fills y 0 to 7. Without it the crown would hang upside down.
      for (int y = 0; y < px; ++y)
        for (int x = 0; x < px; ++x) t->SetPixel(col * px + x, (h - 1 - row) * px + y, ch == 'g' ? gold : rim);
    }
  t->Apply();
  return Sprite::Create(t, static_cast<float>(px));
}

// The markers are placed at the floor (the die's number) or at a cannon's height (the shares),
// both below the cube tops: their pictures stand this far higher so the board does not hide them.
constexpr float kMarkerLift = 2.0f;

void LiftAboveTheCubes(Canvas* canvas) {
  // Converts the lift from world units to canvas units: 2.0 / 0.01 = 200. Only the children
  // present at the time of the call are moved, so this has to run after the last one is added, and
  // once only, because the shift adds up.
  const float lift = kMarkerLift / canvas->transform()->localScale().y;  // the canvas lies flat: -z is up
  for (Transform* child : canvas->transform()->children())
    if (auto* rect = child->gameObject()->GetComponent<RectTransform>())
      rect->SetAnchoredPosition3D(rect->anchoredPosition3D() + Vector3(0.0f, 0.0f, -lift));
}
}  // namespace

namespace BoardPrefabs {

Color PlayerColor(int id) {
  static const Color kColors[4] = {Color::FromBytes(255, 204, 41), Color::FromBytes(46, 148, 242),
                                   Color::FromBytes(240, 72, 77), Color::FromBytes(56, 196, 110)};
  // The double remainder keeps the index within 0 to 3 for negative ids too: -1 gives (-1 + 4) % 4
  // = 3, green, and 5 gives 1, blue.
  return kColors[(id % 4 + 4) % 4];
}

// The player's colour taken 15 percent of the way to black, so a frame stays recognisable as its
// owner's but stands apart from the cubes.
Color FrameColor(int id) { return Color::Lerp(PlayerColor(id), Color::black(), 0.15f); }

std::shared_ptr<BoardLooks> CreateLooks() {
  auto looks = std::make_shared<BoardLooks>();
  static const char* kNames[4] = {"Yellow", "Blue", "Red", "Green"};
  // Pushed in id order, so the index into m_Cube is the player id, matching PlayerColor.
  for (int id = 0; id < 4; ++id) looks->m_Cube.push_back(MakeMaterial(PlayerColor(id), std::string("Cube ") + kNames[id]));
  // The order matters: CubeTemplate takes entry 0 as the rim of a new cube.
  looks->m_CubeOutline = {MakeMaterial(Color::FromBytes(52, 56, 74), "Cube outline"),
                          MakeMaterial(Color::FromBytes(255, 255, 255), "Cube outline end"),
                          MakeMaterial(Color::FromBytes(236, 238, 244), "Board line")};
  looks->m_pixel = MakeMaterial(Color::white(), "Pixel");
  looks->m_nopixel = MakeMaterial(Color::FromBytes(214, 218, 228), "Pixel hidden");
  looks->m_wall = MakeMaterial(Color::FromBytes(246, 247, 250), "Wall");
  looks->m_wave = MakeMaterial(Color(1.0f, 1.0f, 1.0f, 0.35f), "Wave", Material::Shading::Unlit);
  // The alpha of 0.35 in the colour goes together with this flag, which marks the material as
  // see-through.
  looks->m_wave->transparent = true;
  looks->m_marker = MakeMaterial(Color::white(), "Marker", Material::Shading::Unlit);
  looks->cubeMesh = Mesh::BuiltIn(Mesh::Primitive::RoundedCube);
  looks->cubeSkinMesh = Mesh::BuiltIn(Mesh::Primitive::Cube);

  // Indexed by player first, then tile: faceMaterials[id][k]. They start white and without a
  // picture.
  looks->faceMaterials.resize(4);
  for (int id = 0; id < 4; ++id)
    for (int k = 0; k < FaceSkins::kTiles; ++k)
      looks->faceMaterials[id].push_back(
          MakeMaterial(Color::white(), std::string("Face ") + kNames[id] + " " + std::to_string(k)));
  // Indexed the other way round from faceMaterials: face first, then player. Faces are numbered
  // from 1, so the tiles of face 6 for player 2 would be faceTiles[5][2].
  looks->faceTiles.resize(FaceSkins::kFaces);
  for (int face = 1; face <= FaceSkins::kFaces; ++face)
    for (int id = 0; id < 4; ++id) looks->faceTiles[face - 1].push_back(FaceSkins::Tiles(face, PlayerColor(id)));

  // Starts at 0, peaks at 1 after 35 percent of the time and returns to 0, so whatever it drives
  // ends where it began.
  looks->waveCurve = AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.35f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
  return looks;
}

// The returned function holds its own share of the looks, so they live as long as the template
// does, even if the caller lets go of them.
Prefab CubeTemplate(std::shared_ptr<BoardLooks> looks) {
  return [looks](Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject("Cube", parent);
    root->tag = "Cube";
    root->SetLayer(BattleLayers::kNobodyCube);
    // The volume runs from the body's foot up to well above its top: shots fly over the board
    // at the muzzles' height (1.5 cube sizes above the cube roots) and claim the cubes they cross.
    auto* box = root->AddComponent<BoxCollider>();
    // With the centre at -0.5, a height of 6 spans -3.5 to 2.5 around the root. The body, 4 high
    // around -1.5, spans -3.5 to 0.5, so the two share a foot and the volume rises 2 units above
    // the top. Change the body and this volume together.
    box->SetSize(Vector3(1.0f, 6.0f, 1.0f));
    box->SetCenter(Vector3(0.0f, -0.5f, 0.0f));
    // As a trigger the volume reports what crosses it without stopping it, so shots fly on over
    // the cubes.
    box->SetIsTrigger(true);

    GameObject* body = scene.CreateGameObject("Body", root->transform());
    body->transform()->SetLocalPosition(Vector3(0.0f, -1.5f, 0.0f));
    body->transform()->SetLocalScale(Vector3(1.0f, 4.0f, 1.0f));
    // A new cube wears player 0's material while its layer says it belongs to nobody; the owner's
    // look has to be set when the cube is put to use.
    MeshRenderer* rend = AddMesh(body, looks->cubeMesh, looks->m_Cube[0]);

    // A dark rim just below the top, wider than the body: seen from above it frames the board.
    GameObject* outline = scene.CreateGameObject("Outline", root->transform());
    // The rim's top lies at -1.62 + 2 = 0.38, which is 0.12 under the body's top at 0.5, and its
    // width of 1.12 lets 0.06 show on each side.
    outline->transform()->SetLocalPosition(Vector3(0.0f, -1.62f, 0.0f));
    outline->transform()->SetLocalScale(Vector3(1.12f, 4.0f, 1.12f));
    MeshRenderer* rim = AddMesh(outline, looks->cubeSkinMesh, looks->m_CubeOutline[0]);
    rim->castShadows = false;
    outline->SetActive(false);

    Cube* cube = root->AddComponent<Cube>();
    cube->rend = rend;
    // The body's filter and renderer are handed over, not the rim's, so a change of mesh or
    // material through them leaves the rim alone.
    cube->meshFilter = body->GetComponent<MeshFilter>();
    cube->rendOutline = rim;
    cube->m_pixel = looks->m_pixel;
    cube->m_nopixel = looks->m_nopixel;
    cube->animCurve = looks->waveCurve;
    return root;
  };
}

Prefab WallTemplate(std::shared_ptr<BoardLooks> looks) {
  return [looks](Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject("Wall", parent);
    root->tag = "Wall";  // shots bounce off what carries this tag, on the walls' layer
    root->SetLayer(BattleLayers::kWall);
    // Unlike the cube's volume this one stays solid, which is what lets shots bounce. It fills the
    // full unit while the body is 0.96 wide, so walls one unit apart show a thin gap but leave
    // none in the collision.
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize(Vector3(1.0f, 3.0f, 1.0f));
    box->SetCenter(Vector3(0.0f, 0.0f, 0.0f));
    GameObject* body = scene.CreateGameObject("Body", root->transform());
    body->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
    body->transform()->SetLocalScale(Vector3(0.96f, 2.6f, 0.96f));
    AddMesh(body, looks->cubeMesh, looks->m_wall);
    root->AddComponent<Wall>();
    return root;
  };
}

void FillBattleTables(CanonDiceGame& cdg, std::shared_ptr<const BoardLooks> looks) {
  cdg.boardLooks = std::move(looks);
  // Cleared first, so filling the tables again replaces the four colours instead of appending to
  // them.
  cdg.colorFrameBullet.clear();
  for (int id = 0; id < 4; ++id) cdg.colorFrameBullet.push_back(FrameColor(id));
  cdg.layerCube = BattleLayers::kCubes;
}

// The battle receives pointers to the library's own maps, not copies. The library must outlive the
// battle's use of them, and its lists must not grow or shrink afterwards, or the pointers would
// dangle.
void AssignMapLists(CanonDiceGame& cdg, const MapLibrary& library) {
  auto pointers = [](const std::vector<CountryBitMap>& maps) {
    std::vector<const CountryBitMap*> out;
    out.reserve(maps.size());
    for (const CountryBitMap& m : maps) out.push_back(&m);
    return out;
  };
  cdg.bitmap_nonwo = pointers(library.bitmap_nonwo);
  cdg.bitmap_remove4LevelBasic = pointers(library.bitmap_remove4LevelBasic);
  cdg.bitmap_HinhChuNhatLevelBasic = pointers(library.bitmap_HinhChuNhatLevelBasic);
  cdg.bitmap_PixelHidden = pointers(library.bitmap_PixelHidden);
  cdg.bitmap_bonus = pointers(library.bitmap_bonus);
}

BoardPieces BuildBoardPieces(Scene& scene, CanonDiceGame& cdg, Transform* parent, const BoardSizes& sizes) {
  BoardPieces pieces;
  pieces.looks = CreateLooks();
  // Has to run before the sweep trigger is set up below, which copies layerCube from the battle.
  FillBattleTables(cdg, pieces.looks);

  // A map object the battle already has is kept, and parent is then not applied to it.
  if (!cdg.mapObject) cdg.mapObject = scene.CreateGameObject("MapObject", parent);

  GameObject* cubePool = scene.CreateGameObject("PoolCube", parent);
  pieces.poolCube = cubePool->AddComponent<PoolCube>();
  pieces.poolCube->amount = sizes.cubes;
  pieces.poolCube->templatePrefab = CubeTemplate(pieces.looks);

  GameObject* wallPool = scene.CreateGameObject("PoolWall", parent);
  pieces.poolWall = wallPool->AddComponent<PoolWall>();
  pieces.poolWall->amount = sizes.walls;
  pieces.poolWall->templatePrefab = WallTemplate(pieces.looks);

  GameObject* sweep = scene.CreateGameObject("CubeSkinTrigger", parent);
  pieces.cubeSkinTrigger = sweep->AddComponent<CubeSkinTrigger>();
  // The sweep's points are bare child transforms; the layer set below tells it which objects count
  // as cubes.
  for (int i = 0; i < sizes.sweepTriggers; ++i)
    pieces.cubeSkinTrigger->triggers.push_back(
        scene.CreateGameObject("Trigger" + std::to_string(i), sweep->transform())->transform());
  pieces.cubeSkinTrigger->layerCube = cdg.layerCube;
  // Sweep, wave and floor markers are all built switched off and must be activated when play needs
  // them.
  sweep->SetActive(false);
  cdg.cubeSkinTrigger = pieces.cubeSkinTrigger;

  // The wave is a flat disc; it needs a kinematic body for the cubes' triggers to notice it.
  GameObject* wave = scene.CreateGameObject("WaveObject", parent);
  wave->tag = "WaveTrigger";
  auto* waveBody = wave->AddComponent<Rigidbody>();
  waveBody->SetIsKinematic(true);
  waveBody->SetUseGravity(false);
  auto* disc = wave->AddComponent<BoxCollider>();
  disc->SetSize(Vector3(1.0f, 0.02f, 1.0f));
  // A trigger, so the wave passes through the board without pushing anything.
  disc->SetIsTrigger(true);
  GameObject* ring = scene.CreateGameObject("Ring", wave->transform());
  ring->transform()->SetLocalPosition(Vector3(0.0f, 0.02f, 0.0f));
  AddMesh(ring, Mesh::BuiltIn(Mesh::Primitive::Ring), pieces.looks->m_wave)->castShadows = false;
  pieces.waveObject = wave->AddComponent<WaveObject>();
  wave->SetActive(false);
  cdg.waveObject = pieces.waveObject;

  // One number marker and one share marker per player, pushed in id order, so the index in both
  // lists is the player id.
  for (int id = 0; id < 4; ++id) {
    Canvas* canvas = FloorCanvas(scene, "NumberOnFloor" + std::to_string(id), parent);
    Transform* t = canvas->transform();
    auto* frame = UiChild(scene, "Frame", t, Vector2(220.0f, 220.0f))->AddComponent<Image>();
    frame->cornerRadius = 40.0f;
    auto* label = UiChild(scene, "Number", t, Vector2(220.0f, 220.0f))->AddComponent<Text>();
    label->fontSize = 150.0f;
    label->bold = true;
    label->outlineWidth = 4.0f;
    // Two digits fill the frame; a sum in the thousands gets smaller instead of running out.
    label->shrinkToFit = true;
    auto* icon = UiChild(scene, "Icon", t, Vector2(180.0f, 180.0f))->AddComponent<Image>();
    // Frame, number and icon share the same spot; the icon starts hidden so that the number shows.
    icon->gameObject()->SetActive(false);
    auto* marker = canvas->gameObject()->AddComponent<NumberOnFloor>();
    marker->frame = frame;
    marker->numberText = label;
    marker->iconImage = icon;
    LiftAboveTheCubes(canvas);
    canvas->sortingOrder = 1;  // over the plus object the die came to rest on
    canvas->gameObject()->SetActive(false);
    pieces.numberOnFloor.push_back(marker);

    Canvas* share = FloorCanvas(scene, "PercentOnFloor" + std::to_string(id), parent);
    auto* shareMarker = share->gameObject()->AddComponent<PercentOnFloor>();
    // The dark copy is made first so that the white one lies over it. Both are handed to the
    // marker and must carry the same text, or the shadow would not match.
    for (int k = 0; k < 2; ++k) {
      auto* text = UiChild(scene, "Percent" + std::to_string(k), share->transform(), Vector2(340.0f, 130.0f))
                       ->AddComponent<Text>();
      text->fontSize = 110.0f;
      text->bold = true;
      text->color = k == 0 ? Color::FromBytes(40, 40, 50) : Color::white();
      // The dark copy sits a little down and right of the white one: a drop shadow.
      const Vector2 offset = k == 0 ? Vector2(4.0f, -4.0f) : Vector2(0.0f);
      text->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition(offset);
      shareMarker->percentText[k] = text;
    }
    auto* crown = UiChild(scene, "Crown", share->transform(), Vector2(140.0f, 90.0f))->AddComponent<Image>();
    crown->sprite = CrownSprite();
    // The crown is 90 high and centred at 110, so it spans 65 to 155 and rests on the upper edge
    // of the 130 high text, which spans -65 to 65.
    crown->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(0.0f, 110.0f));
    shareMarker->crown = crown->gameObject();
    // An empty object with nothing to draw, the counterpart of the crown for a marker that shows
    // none.
    shareMarker->nocrown = UiChild(scene, "NoCrown", share->transform(), Vector2(10.0f, 10.0f));
    LiftAboveTheCubes(share);
    share->gameObject()->SetActive(false);
    pieces.percentOnFloor.push_back(shareMarker);
  }
  // Assigned only after the loop, when both lists hold their four markers.
  cdg.numberOnFloorArray = pieces.numberOnFloor;
  cdg.percentOnFloorArray = pieces.percentOnFloor;

  pieces.effectManager = scene.CreateGameObject("EffectManager", parent)->AddComponent<EffectManager>();
  return pieces;
}
}  // namespace BoardPrefabs

// Builds the same pieces and wiring as a real battle, but with both pool amounts at 0 and no
// parent. The pools still get their templates, and the number of sweep triggers keeps its default.
BoardPieces SetUpBoardForTests(Scene& scene, CanonDiceGame& cdg) {
  BoardSizes sizes;
  sizes.cubes = 0;
  sizes.walls = 0;
  return BoardPrefabs::BuildBoardPieces(scene, cdg, nullptr, sizes);
}
