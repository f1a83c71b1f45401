#pragma once

#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/mesh.hpp"

// The turret skins: each a few primitive parts, painted with the looks' turret paints.
struct TurretPart {
  Mesh::Primitive primitive;
  Vector3 position, scale, euler;
  int paint;  // index into looks.turretPaints; -1 metal, -2 dark
};
struct TurretModel {
  const char* name;
  std::vector<TurretPart> parts;
};

namespace TurretModels {

// Every skin, by its skin number.
std::vector<TurretModel> All();
// Half width and half height of a part seen from the side, in the turret's units.
Vector2 SideExtent(const TurretPart& part);
// Whether the part, seen from the side, covers the point (x, y).
bool Covers(const TurretPart& part, float x, float y);

}  // namespace TurretModels
