/*
 * Holds the part table of the turret skins and answers, in a flat side view, how large a part is
 * and whether it covers a point. All builds the table, SideExtent turns one part's primitive,
 * scale and turn into half sizes, and Covers tests a point against those. Both queries take a
 * single part, so testing a whole skin means trying its parts one by one.
 */
#include "scene/turret_models.hpp"

#include <cmath>
#include <utility>

namespace TurretModels {

using Prim = Mesh::Primitive;

// The table is built anew on each call and returned by value, so keep the vector while using
// references into it.
std::vector<TurretModel> All() {
  const Vector3 z{0.0f};
  // An entry's place is its skin number: Dome is 0, Castle is 17. A skin inserted earlier
  // renumbers those after it. Paint indices run up to 9, so the paint list needs at least ten
  // entries.
  return {
      {"Dome", {{Prim::Sphere, {0, 0.2f, 0}, {1.9f, 1.3f, 1.9f}, z, 0}, {Prim::Cylinder, {0, 0.9f, 0}, {0.5f, 0.12f, 0.5f}, z, -1}}},
      {"Block", {{Prim::Cube, {0, 0.3f, 0}, {1.8f, 0.8f, 1.8f}, z, 1}, {Prim::Cube, {0, 0.9f, 0}, {1.1f, 0.5f, 1.1f}, z, -1}}},
      {"Tower", {{Prim::Cylinder, {0, 0.4f, 0}, {1.3f, 0.4f, 1.3f}, z, 2}, {Prim::Sphere, {0, 0.85f, 0}, {1.0f, 0.55f, 1.0f}, z, -2}}},
      {"Crown",
       {{Prim::Cylinder, {0, 0.4f, 0}, {1.7f, 0.4f, 1.7f}, z, 3},
        {Prim::Cube, {0.65f, 1.0f, 0}, {0.3f, 0.5f, 0.3f}, z, 3},
        {Prim::Cube, {-0.65f, 1.0f, 0}, {0.3f, 0.5f, 0.3f}, z, 3},
        {Prim::Cube, {0, 1.0f, 0.65f}, {0.3f, 0.5f, 0.3f}, z, 3},
        {Prim::Cube, {0, 1.0f, -0.65f}, {0.3f, 0.5f, 0.3f}, z, 3}}},
      {"Saucer", {{Prim::Sphere, {0, 0.3f, 0}, {2.4f, 0.45f, 2.4f}, z, 4}, {Prim::Sphere, {0, 0.6f, 0}, {1.0f, 0.7f, 1.0f}, z, -1}}},
      {"Fort", {{Prim::RoundedCube, {0, 0.4f, 0}, {1.8f, 1.0f, 1.8f}, z, 5}, {Prim::Ring, {0, 0.95f, 0}, {2.1f, 1.0f, 2.1f}, z, -2}}},
      {"Steps",
       {{Prim::Cube, {0, 0.2f, 0}, {1.9f, 0.4f, 1.9f}, z, 6},
        {Prim::Cube, {0, 0.55f, 0}, {1.4f, 0.35f, 1.4f}, z, 6},
        {Prim::Cube, {0, 0.85f, 0}, {0.9f, 0.3f, 0.9f}, z, -1}}},
      {"Capsule",
       {{Prim::Cylinder, {0, 0.6f, 0}, {1.0f, 0.6f, 1.0f}, {0, 0, 90}, 7},
        {Prim::Sphere, {0.6f, 0.6f, 0}, {1.0f, 1.0f, 1.0f}, z, 7},
        {Prim::Sphere, {-0.6f, 0.6f, 0}, {1.0f, 1.0f, 1.0f}, z, 7}}},
      {"Mushroom", {{Prim::Cylinder, {0, 0.25f, 0}, {0.8f, 0.25f, 0.8f}, z, -1}, {Prim::Sphere, {0, 0.5f, 0}, {1.8f, 0.55f, 1.8f}, z, 8}}},
      {"Robot",
       {{Prim::RoundedCube, {0, 0.4f, 0}, {1.4f, 0.8f, 1.2f}, z, 9},
        {Prim::Sphere, {0.35f, 0.5f, 0.58f}, {0.32f, 0.32f, 0.2f}, z, -2},
        {Prim::Sphere, {-0.35f, 0.5f, 0.58f}, {0.32f, 0.32f, 0.2f}, z, -2},
        {Prim::Cylinder, {0, 0.95f, -0.3f}, {0.08f, 0.15f, 0.08f}, z, -1}}},
      {"Lantern",
       {{Prim::Cylinder, {0, 0.25f, 0}, {1.6f, 0.25f, 1.6f}, z, -2},
        {Prim::Sphere, {0, 0.9f, 0}, {1.2f, 1.2f, 1.2f}, z, 3},
        {Prim::Cylinder, {0, 1.55f, 0}, {0.6f, 0.1f, 0.6f}, z, -2}}},
      // Seen from the play camera, mostly the roofs show: they carry the colour.
      {"Pagoda",
       {{Prim::Cube, {0, 0.2f, 0}, {1.4f, 0.4f, 1.4f}, z, 0},
        {Prim::Cube, {0, 0.46f, 0}, {1.5f, 0.12f, 1.5f}, {0, 45, 0}, 8},
        {Prim::Cube, {0, 0.66f, 0}, {0.8f, 0.3f, 0.8f}, z, 0},
        {Prim::Cube, {0, 0.86f, 0}, {0.9f, 0.1f, 0.9f}, {0, 45, 0}, 8}}},
      {"Drum",
       {{Prim::Cube, {0, 0.2f, 0}, {1.2f, 0.4f, 1.2f}, z, -1},
        {Prim::Cylinder, {0, 0.85f, 0}, {1.1f, 0.9f, 1.1f}, {0, 0, 90}, 1}}},
      {"Igloo", {{Prim::Sphere, {0, 0.1f, 0}, {2.0f, 1.6f, 2.0f}, z, 0}, {Prim::Ring, {0, 0.4f, 0}, {2.1f, 1.0f, 2.1f}, z, 4}}},
      {"Gem",
       {{Prim::Cube, {0, 0.45f, 0}, {1.2f, 0.9f, 1.2f}, {0, 45, 0}, 6},
        {Prim::Cube, {0, 1.05f, 0}, {0.7f, 0.5f, 0.7f}, {0, 45, 0}, 2}}},
      {"Beacon",
       {{Prim::Cylinder, {0, 0.2f, 0}, {1.4f, 0.2f, 1.4f}, z, 5},
        {Prim::Cylinder, {0, 0.9f, 0}, {0.4f, 0.6f, 0.4f}, z, -1},
        {Prim::Sphere, {0, 1.6f, 0}, {0.8f, 0.8f, 0.8f}, z, 8}}},
      {"Hive",
       {{Prim::Sphere, {0, 0.35f, 0}, {1.8f, 0.9f, 1.8f}, z, 3},
        {Prim::Sphere, {0, 0.95f, 0}, {1.3f, 0.7f, 1.3f}, z, 1},
        {Prim::Sphere, {0, 1.4f, 0}, {0.8f, 0.5f, 0.8f}, z, 3}}},
      {"Castle",
       {{Prim::Cube, {0, 0.4f, 0}, {1.6f, 0.8f, 1.6f}, z, 9},
        {Prim::Cylinder, {0.75f, 0.55f, 0.75f}, {0.45f, 0.55f, 0.45f}, z, 5},
        {Prim::Cylinder, {-0.75f, 0.55f, 0.75f}, {0.45f, 0.55f, 0.45f}, z, 5},
        {Prim::Cylinder, {0.75f, 0.55f, -0.75f}, {0.45f, 0.55f, 0.45f}, z, 5},
        {Prim::Cylinder, {-0.75f, 0.55f, -0.75f}, {0.45f, 0.55f, 0.45f}, z, 5}}},
  };
}

Vector2 SideExtent(const TurretPart& part) {
  Vector2 half(0.5f * part.scale.x, 0.5f * part.scale.y);
  // A cylinder counts as two units high at scale 1: the Tower's, centred at y 0.4 with scale 0.4,
  // spans 0 to 0.8.
  if (part.primitive == Prim::Cylinder) half.y = part.scale.y;
  // A ring is nearly flat: the Fort's, at y 0.95 with scale 1.0, spans 0.89 to 1.01.
  if (part.primitive == Prim::Ring) half.y = 0.06f * part.scale.y;
  // A part turned a quarter about z lies on its side.
  if (std::fabs(std::fabs(part.euler.z) - 90.0f) < 1.0f) std::swap(half.x, half.y);
  // The swap has to follow the cylinder and ring heights. The Drum's cylinder, scaled 1.1 by 0.9,
  // goes from (0.55, 0.9) to (0.9, 0.55).
  return half;
}

bool Covers(const TurretPart& part, float x, float y) {
  const Vector2 h = SideExtent(part);
  // Offsets are measured in half sizes, so 1 is the edge on either axis; the part's x and y scales
  // must not be zero.
  const float dx = (x - part.position.x) / h.x, dy = (y - part.position.y) / h.y;
  // A sphere is tested as an ellipse. For the Dome's, with half sizes 0.95 and 0.65 about (0,
  // 0.2), the point (0.8, 0.7) gives about 0.71 + 0.59 = 1.30 and lies outside, though the
  // bounding box holds it.
  if (part.primitive == Prim::Sphere) return dx * dx + dy * dy <= 1.0f;
  return std::fabs(dx) <= 1.0f && std::fabs(dy) <= 1.0f;
}

}  // namespace TurretModels
