/*
 * Deals a board's cells to their starting players and paints the result as a top-down PNG.
 * StartOwners alone decides ownership; OwnerCounts tallies its answer and Write takes its colours
 * from it, so the printed numbers and the picture agree. Write first measures the board, then
 * paints walls, cells and stands in that order, later shapes covering earlier ones. The map is
 * only read, and nothing is kept between calls.
 */
#include "board_preview.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/assets/texture2d.hpp"

namespace {

const Color kPlayerColors[4] = {Color::FromBytes(255, 214, 0), Color::FromBytes(30, 120, 230),
                                Color::FromBytes(225, 40, 40), Color::FromBytes(40, 170, 70)};

bool Turned(const CountryBitMap& map) {
  const float yaw = map.offsetCamera.localEulerAngles.y;
  return yaw > 260.0f && yaw < 280.0f;
}

}  // namespace

std::vector<int> BoardPreview::StartOwners(const CountryBitMap& map) {
  std::vector<int> owners(map.listCube.size(), -1);
  // Without stands there is no mean position to split by, and the division below would be by zero.
  if (map.listPlayer.empty()) return owners;
  Vector3 pivot(0.0f);
  for (const auto& s : map.listPlayer) pivot += s.position;
  pivot /= static_cast<float>(map.listPlayer.size());
  const bool map90 = Turned(map);
  const float U = map90 ? pivot.z : pivot.x, Y = map90 ? pivot.x : pivot.z;
  const int n = static_cast<int>(map.listPlayer.size());
  for (size_t i = 0; i < map.listCube.size(); ++i) {
    const Vector3& c = map.listCube[i];
    const float code = c.y;
    int id;
    if (code == CountryBitMap::kCodeOwner0) id = 0;
    else if (code == CountryBitMap::kCodeOwner1) id = 1;
    else if (code == CountryBitMap::kCodeOwner2) id = 2;
    else if (code == CountryBitMap::kCodeOwner3) id = 3;
    else {
      const float h = map90 ? c.z : c.x, v = map90 ? c.x : c.z;
      if (n == 2) {
        // Two players split along v alone. A turned board swaps the sides: v >= Y gives owner 1
        // unturned, 0 turned.
        id = (map90 != (v >= Y)) ? 1 : 0;
      } else if (!map90) {
        // With the mean at 0,0, a cell at x 3, z -2 has h > U and v <= Y, so it goes to owner 3.
        id = h <= U ? (v <= Y ? 0 : 1) : (v <= Y ? 3 : 2);
      } else {
        id = h <= U ? (v <= Y ? 1 : 0) : (v <= Y ? 2 : 3);
      }
    }
    // An owner beyond the player count becomes nobody: with three players, quadrant 3 and cells
    // coded for owner 3 both get -1.
    owners[i] = id < n ? id : -1;
  }
  return owners;
}

std::array<int, 5> BoardPreview::OwnerCounts(const CountryBitMap& map) {
  std::array<int, 5> counts{0, 0, 0, 0, 0};
  for (int id : StartOwners(map)) ++counts[id < 0 ? 4 : id];
  return counts;
}

bool BoardPreview::Write(const CountryBitMap& map, MapCompiler::Mode mode, const std::string& path, int cellPixels) {
  float minX = std::numeric_limits<float>::max(), maxX = -minX, minZ = minX, maxZ = -minX;
  auto grow = [&](const Vector3& p) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
  };
  for (const Vector3& c : map.listCube) grow(c);
  for (const Vector3& w : map.listWall) grow(w);
  for (const auto& s : map.listPlayer) grow(s.position);
  if (map.listCube.empty()) return false;
  minX -= 2, minZ -= 2, maxX += 2, maxZ += 2;
  // The extra one gives both end cells a full column: x from 0 to 9 grows to -2..11, which is 14
  // columns.
  const int W = static_cast<int>(std::ceil(maxX - minX)) + 1, H = static_cast<int>(std::ceil(maxZ - minZ)) + 1;
  Texture2D img(W * cellPixels, H * cellPixels, Color::FromBytes(28, 30, 36));

  auto fill = [&](float x, float z, float halfCells, const Color& c) {
    const float cx = (x - minX + 0.5f) * cellPixels, cy = (z - minZ + 0.5f) * cellPixels;
    // At 10 pixels a cell, a half-width of 0.45 paints 9 pixels, leaving a one-pixel gap that
    // shows the grid.
    const float r = halfCells * cellPixels;
    for (int py = static_cast<int>(cy - r); py < static_cast<int>(cy + r); ++py)
      for (int px = static_cast<int>(cx - r); px < static_cast<int>(cx + r); ++px)
        if (px >= 0 && py >= 0 && px < img.width() && py < img.height()) img.SetPixel(px, py, c);
  };

  for (const Vector3& w : map.listWall) fill(w.x, w.z, 0.3f, Color::FromBytes(90, 90, 100));
  const std::vector<int> owners = StartOwners(map);
  for (size_t i = 0; i < map.listCube.size(); ++i) {
    const Vector3& c = map.listCube[i];
    Color col = owners[i] >= 0 ? kPlayerColors[owners[i]] : Color::FromBytes(150, 150, 150);
    // The picture colour is tested first, so it hides the owner, line and fixed-owner colours.
    // Basic mode ignores it.
    if (mode != MapCompiler::Mode::Basic && i < map.listIsPixelCube.size() && map.listIsPixelCube[i]) {
      col = map.listColor[i];
      col.a = 1.0f;
    } else if (c.y == CountryBitMap::kCodeBoardLine) {
      col = Color::FromBytes(245, 245, 245);
    } else if (c.y >= CountryBitMap::kCodeOwner0) {
      col = Color::Lerp(col, Color::black(), 0.35f);
    }
    fill(c.x, c.z, 0.45f, col);
  }
  for (size_t k = 0; k < map.listPlayer.size(); ++k) {
    const auto& s = map.listPlayer[k];
    fill(s.position.x, s.position.z, 1.2f, Color::white());
    fill(s.position.x, s.position.z, 1.0f, kPlayerColors[k]);
    // A short mark toward the stand's facing.
    const float r = s.yaw * Mathf::Deg2Rad;
    // Yaw 0 points along +z and 90 along +x. The dots sit 0.5 to 2 cells out, so the mark sticks
    // out of the square.
    for (int t = 1; t <= 4; ++t)
      fill(s.position.x + std::sin(r) * t * 0.5f, s.position.z + std::cos(r) * t * 0.5f, 0.2f, Color::black());
  }
  return img.SavePNG(path);
}
