/*
 * Turns the map records of a WorldLibrary into hidden scene objects and registers them with the
 * battle controller. BuildWorlds fills the shared colour table, then builds the country map as
 * slab meshes and each world map as flat sprites with a marker. The components keep pointers into
 * the library's records and the controller's tables, so neither may move or be freed while the
 * maps are in use. Results are appended to the controller's lists, so a second call would add the
 * maps again.
 */
#include "scene/world_prefabs.hpp"

#include <algorithm>
#include <cmath>

#include "battle/canon_dice_game.hpp"
#include "maps/country.hpp"
#include "maps/country_bit_map_node.hpp"
#include "maps/world_bit_map.hpp"
#include "maps/world_library.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/mesh.hpp"
#include "platform/scene/mesh_filter.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/scene/sprite.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "scene/board_prefabs.hpp"

namespace {

// Slabs run from y = 0 up to this height.
constexpr float kTileHeight = 0.04f;
// Countries are kept apart by a thin strip of sea, so each reads as its own shape.
constexpr float kBorder = 0.18f;
// Overview pictures: texture pixels per world unit.
constexpr float kOverviewPixelsPerUnit = 2.0f;

// Returns a new material on each call, so a caller may change its result without affecting other
// objects.
std::shared_ptr<Material> Look(const Color& c, const char* name) {
  auto m = std::make_shared<Material>(c, name);
  m->shading = Material::Shading::Lit;
  return m;
}

// A flat slab over the tiles of one piece: top faces, and sides only where the piece ends.
std::shared_ptr<Mesh> PieceMesh(const std::vector<Vector2>& tiles, float size) {
  // A tile's position is its low x, low z corner, and it extends by size along both axes. Tiles
  // must be wider than twice kBorder (0.36), or a tile without neighbours would turn inside out.
  auto mesh = std::make_shared<Mesh>();
  // Neighbour positions are computed in floats, so they are matched within 0.01 instead of
  // exactly. Only this piece's tiles are searched, which is why touching pieces still get a strip
  // between them. Each lookup scans the whole list, so the cost grows with the square of the tile
  // count.
  auto has = [&](float x, float z) {
    for (const Vector2& t : tiles)
      if (std::abs(t.x - x) < 0.01f && std::abs(t.y - z) < 0.01f) return true;
    return false;
  };
  // Each face gets four vertices of its own, because sharing them would blend the normals at the
  // edges. With i = 4 the indices are 4, 6, 5 and 4, 7, 6, two triangles that share the diagonal
  // from a to c.
  auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    const uint32_t i = static_cast<uint32_t>(mesh->vertices.size());
    for (const Vector3& v : {a, b, c, d}) {
      mesh->vertices.push_back(v);
      mesh->normals.push_back(n);
    }
    mesh->uv.insert(mesh->uv.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
    mesh->triangles.insert(mesh->triangles.end(), {i, i + 2, i + 1, i, i + 3, i + 2});
  };
  const float h = kTileHeight;
  for (const Vector2& t : tiles) {
    // An edge is pulled in by kBorder only where no neighbour adjoins. For a tile at (0, 0) of
    // size 1 with just an east neighbour, x runs from 0.18 to 1 and z from 0.18 to 0.82; the
    // neighbour starts at x = 1, so the tops meet without a gap.
    const bool w = has(t.x - size, t.y), e = has(t.x + size, t.y), s = has(t.x, t.y - size), n = has(t.x, t.y + size);
    const float x0 = t.x + (w ? 0.0f : kBorder), x1 = t.x + size - (e ? 0.0f : kBorder);
    const float z0 = t.y + (s ? 0.0f : kBorder), z1 = t.y + size - (n ? 0.0f : kBorder);
    // Each quad is listed counter-clockwise seen from outside; the triangles reverse it.
    quad({x0, h, z0}, {x0, h, z1}, {x1, h, z1}, {x1, h, z0}, Vec3::up);
    if (!s) quad({x0, 0, z0}, {x0, h, z0}, {x1, h, z0}, {x1, 0, z0}, Vec3::back);
    if (!n) quad({x1, 0, z1}, {x1, h, z1}, {x0, h, z1}, {x0, 0, z1}, Vec3::forward);
    if (!w) quad({x0, 0, z1}, {x0, h, z1}, {x0, h, z0}, {x0, 0, z0}, Vec3::left);
    if (!e) quad({x1, 0, z0}, {x1, h, z0}, {x1, h, z1}, {x1, 0, z1}, Vec3::right);
  }
  mesh->RecalculateBounds();
  return mesh;
}

MeshRenderer* AddMesh(GameObject* go, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
  go->AddComponent<MeshFilter>(std::move(mesh));
  return go->AddComponent<MeshRenderer>(std::move(material));
}

// The land and the sea around it, the countries in play order under the land.
void BuildCountryMap(Scene& scene, CanonDiceGame& cdg, const CountryMapRecord& land, Transform* parent) {
  // Index 0 is the look of a country still to be won and index 1 that of a won one. The table must
  // be filled before the loop below, which takes m_country[0] for the pieces.
  cdg.m_country = {Look(Color::FromBytes(176, 204, 150), "CountryPending"),
                   Look(BoardPrefabs::PlayerColor(0), "CountryWon")};
  GameObject* root = scene.CreateGameObject(land.name, parent);
  // The limits start inverted so that the first tile replaces both. At least one tile is needed
  // for the sea to get a sensible place and size.
  Vector2 lo(1e9f), hi(-1e9f);
  for (const CountryRecord& c : land.countries)
    for (const auto& piece : c.pieces)
      for (const Vector2& t : piece) {
        lo = Vector2(std::min(lo.x, t.x), std::min(lo.y, t.y));
        hi = Vector2(std::max(hi.x, t.x + c.tileSize), std::max(hi.y, t.y + c.tileSize));
      }
  GameObject* sea = scene.CreateGameObject("Sea", root->transform());
  const Vector2 mid = (lo + hi) * 0.5f;
  sea->transform()->SetLocalPosition(Vector3(mid.x, -0.02f, mid.y));
  // The sea is three times as wide and deep as the land: a land 40 units wide gives a scale of 40
  // / 10 * 3 = 12. It lies 0.02 below the slabs' undersides so the surfaces do not coincide.
  sea->transform()->SetLocalScale(Vector3((hi.x - lo.x) / 10.0f * 3.0f, 1.0f, (hi.y - lo.y) / 10.0f * 3.0f));
  AddMesh(sea, Mesh::BuiltIn(Mesh::Primitive::Plane), Look(Color::FromBytes(92, 160, 214), "Sea"))->castShadows = false;

  for (const CountryRecord& record : land.countries) {
    // The board builder shows the part of the name after "_".
    GameObject* go = scene.CreateGameObject("Country_" + record.name, root->transform());
    auto* country = go->AddComponent<Country>();
    // This points into the library's record, so the loop variable has to stay a reference; a copy
    // would leave the pointer dangling.
    country->fixMapObject = &record.board;
    country->m_country = &cdg.m_country;
    for (size_t i = 0; i < record.pieces.size(); ++i) {
      GameObject* piece = scene.CreateGameObject(i == 0 ? "Main" : "Extra" + std::to_string(i), go->transform());
      MeshRenderer* r = AddMesh(piece, PieceMesh(record.pieces[i], record.tileSize), cdg.m_country[0]);
      r->castShadows = false;
      // Piece 0 is the child named "Main"; only the pieces after it are listed as extras.
      if (i > 0) country->extraCountry.push_back(r);
    }
    GameObject* offset = scene.CreateGameObject("offsetCamera", go->transform());
    offset->transform()->SetLocalPosition(record.offsetCamera.localPosition);
    offset->transform()->SetLocalEulerAngles(record.offsetCamera.localEulerAngles);
    country->offsetCameraTransform = offset->transform();
    // Called once the materials, pieces and camera offset are in place, to start the country as
    // not won.
    country->UpdateDone(false);
    cdg.country.push_back(country);
  }
  // Deactivating the root hides the land, the sea and the countries together. Pixel art is
  // optional and receives the same root when present.
  root->SetActive(false);
  if (cdg.pixelArt) cdg.pixelArt->USAmap = root;
}

// Draws a text mask as a white picture, one pixel per '#'. The mask needs at least one row, and no
// row may be shorter than the first, whose length sets the width.
std::shared_ptr<Sprite> MaskSprite(const std::vector<std::string>& mask) {
  const int h = static_cast<int>(mask.size()), w = static_cast<int>(mask[0].size());
  // The two extra columns and rows leave a clear rim one pixel wide around the shape.
  auto tex = std::make_shared<Texture2D>(w + 2, h + 2, Color::clear());
  tex->filterMode = Texture2D::Filter::Point;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      if (mask[r][c] == '#') tex->SetPixel(c + 1, h - r, Color::white());
  // Mask rows run from top to bottom while texture rows run upwards, hence h - r: with h = 3, rows
  // 0, 1 and 2 land on y = 3, 2 and 1, leaving 0 and 4 clear. Apply comes after the last SetPixel
  // so that the texture takes up the finished pixels.
  tex->Apply();
  return Sprite::Create(tex, kOverviewPixelsPerUnit);
}

// The marker: a ring on the picture and a pin standing over it.
GameObject* BuildMarker(Scene& scene, Transform* overview) {
  GameObject* marker = scene.CreateGameObject("Marker", overview);
  auto red = Look(Color::FromBytes(226, 56, 64), "Marker");
  // Only the ring ignores lighting; the pin uses its own lit material of the same colour.
  red->shading = Material::Shading::Unlit;
  GameObject* ring = scene.CreateGameObject("Ring", marker->transform());
  // The overview is turned to lie flat, so its local -z is up.
  ring->transform()->SetLocalEulerAngles(Vector3(-90.0f, 0.0f, 0.0f));
  ring->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, -0.3f));
  ring->transform()->SetLocalScale(Vector3(5.0f, 1.0f, 5.0f));
  AddMesh(ring, Mesh::BuiltIn(Mesh::Primitive::Ring), red)->castShadows = false;
  GameObject* pin = scene.CreateGameObject("Pin", marker->transform());
  // Negative z raises the pin above the map, since the overview's local -z points up.
  pin->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, -3.0f));
  pin->transform()->SetLocalScale(Vector3(1.6f));
  AddMesh(pin, Mesh::BuiltIn(Mesh::Primitive::Sphere), Look(Color::FromBytes(226, 56, 64), "Pin"));
  GameObject* stem = scene.CreateGameObject("Stem", marker->transform());
  // The turn by -90 degrees about x points the cylinder's long y axis along local -z, so the stem
  // stands upright.
  stem->transform()->SetLocalEulerAngles(Vector3(-90.0f, 0.0f, 0.0f));
  stem->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, -1.3f));
  stem->transform()->SetLocalScale(Vector3(0.25f, 0.8f, 0.25f));
  AddMesh(stem, Mesh::BuiltIn(Mesh::Primitive::Cylinder), Look(Color::FromBytes(90, 90, 100), "Stem"));
  return marker;
}

void BuildWorldMap(Scene& scene, CanonDiceGame& cdg, const WorldMapRecord& record, Transform* parent) {
  GameObject* root = scene.CreateGameObject(record.name, parent);
  auto* world = root->AddComponent<WorldBitMap>();
  // The world shares the controller's colour table by address, so later changes to the table are
  // visible through this pointer.
  world->colorWorldCountryBitMap = &cdg.colorWorldCountryBitMap;
  GameObject* list = scene.CreateGameObject("CountryBitMaps", root->transform());
  for (const WorldCountryRecord& c : record.countries)
    scene.CreateGameObject(c.map.nameCountry, list->transform())->AddComponent<CountryBitMapNode>()->map = &c.map;

  // Lying flat on the floor, read from above: the overview's x-y plane is the floor's x-z.
  GameObject* overview = scene.CreateGameObject("Overview", root->transform());
  overview->transform()->SetLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
  overview->transform()->SetLocalPosition(Vector3(0.0f, 0.05f, 0.0f));
  BuildMarker(scene, overview->transform());
  Vector2 lo(1e9f), hi(-1e9f);
  for (const WorldCountryRecord& c : record.countries) {
    // Half the picture's size in world units: a mask 20 columns wide is 10 units across, so half.x
    // is 5. The clear rim added by MaskSprite is not counted.
    const Vector2 half(static_cast<float>(c.mask[0].size()) / kOverviewPixelsPerUnit * 0.5f,
                       static_cast<float>(c.mask.size()) / kOverviewPixelsPerUnit * 0.5f);
    lo = Vector2(std::min(lo.x, c.at.x - half.x), std::min(lo.y, c.at.y - half.y));
    hi = Vector2(std::max(hi.x, c.at.x + half.x), std::max(hi.y, c.at.y + half.y));
  }
  GameObject* sea = scene.CreateGameObject("Sea", overview->transform());
  // Local +z points down here, so 0.02 puts the sea just under the pictures. The 8 added to each
  // side of the scale is split evenly around the countries' bounds.
  sea->transform()->SetLocalPosition(Vector3((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, 0.02f));
  sea->transform()->SetLocalScale(Vector3(hi.x - lo.x + 8.0f, hi.y - lo.y + 8.0f, 1.0f));
  auto* seaSprite = sea->AddComponent<SpriteRenderer>();
  seaSprite->color = Color::FromBytes(70, 140, 200);
  for (const WorldCountryRecord& c : record.countries) {
    GameObject* pic = scene.CreateGameObject("Picture_" + c.map.nameCountry, overview->transform());
    pic->transform()->SetLocalPosition(Vector3(c.at.x, c.at.y, 0.0f));
    auto* sprite = pic->AddComponent<SpriteRenderer>(MaskSprite(c.mask));
    // Draws the pictures over the sea, whose sorting order is left at its default.
    sprite->sortingOrder = 1;
  }
  root->SetActive(false);
  // Worlds are appended in the order of library.worldMaps, so when the array starts empty its
  // indices match the library's.
  cdg.worldBitMapArray.push_back(world);
}

}  // namespace

namespace WorldPrefabs {

void BuildWorlds(Scene& scene, CanonDiceGame& cdg, const WorldLibrary& library, Transform* parent) {
  // Filled before the world maps are built, which take the table's address. The second entry is
  // player 0's colour, the same as that of a won country on the country map.
  cdg.colorWorldCountryBitMap = {Color::FromBytes(236, 232, 214), BoardPrefabs::PlayerColor(0)};
  // A library without countries skips the country map, leaving m_country, the country list and
  // USAmap untouched.
  if (!library.countryMap.countries.empty()) BuildCountryMap(scene, cdg, library.countryMap, parent);
  for (const WorldMapRecord& w : library.worldMaps) BuildWorldMap(scene, cdg, w, parent);
}

}  // namespace WorldPrefabs
