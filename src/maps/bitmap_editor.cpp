/*
 * Turns the pixels of a picture into cells, colours and flags, then derives the walls from the
 * cells alone. Generete empties the lists, visits the pixels under one of three rule sets (bonus,
 * pixel-hidden or basic) and ends with GenerateWall, which needs the finished cell list. In a
 * cell, x is the column, y a height code and z the row. Bonus and pixel-hidden builds add a colour
 * and a flag with each cell, so the three lists share their indexes; basic builds leave those two
 * empty.
 */
#include "maps/bitmap_editor.hpp"

#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "platform/assets/texture2d.hpp"

namespace {

// Alpha is not compared, so callers that care about transparency test p[3] themselves.
bool Same(const uint8_t* p, const BitmapEditor::Rgb& c) { return p[0] == c[0] && p[1] == c[1] && p[2] == c[2]; }

Color ToColor(const uint8_t* p) { return Color::FromBytes(p[0], p[1], p[2], p[3]); }

// Cells sit on whole-number x and z, so a probe hits a cell when the cell nearest to it
// exists: that is the cell whose unit footprint the downward ray would meet.
int64_t Key(float x, float z) {
  auto ix = static_cast<int64_t>(std::lround(x));
  auto iz = static_cast<int64_t>(std::lround(z));
  // x fills the upper half and z the lower. The mask keeps the sign bits of a negative z out of
  // the x half: (2, -1) gives 0x2FFFFFFFF.
  return (ix << 32) ^ (iz & 0xffffffff);
}

}  // namespace

void BitmapEditor::Generete(const Texture2D& texture2d, CountryBitMap& countryBitmap) const {
  countryBitmap.listCube.clear();
  countryBitmap.listWall.clear();
  countryBitmap.listColor.clear();
  countryBitmap.listIsPixelCube.clear();
  const int w = texture2d.width(), h = texture2d.height();
  const std::vector<uint8_t>& px = texture2d.pixels();
  for (int i = 0; i < h; ++i) {
    for (int j = 0; j < w; ++j) {
      // Four bytes per pixel, row after row: in a picture 10 wide, row 2, column 3 starts at byte
      // (2 * 10 + 3) * 4 = 92.
      const uint8_t* p = &px[(static_cast<size_t>(i) * w + j) * 4];
      const bool plain = Same(p, kYellow) || Same(p, kBlue);
      if (isBonus) {
        // A bonus picture skips no pixel, not even a transparent one, so its board is a full w by
        // h rectangle.
        countryBitmap.listCube.emplace_back(j, CountryBitMap::kCodePicture, i);
        countryBitmap.listColor.push_back(ToColor(p));
        countryBitmap.listIsPixelCube.push_back(!plain);
      } else if (isPixelHidden) {
        // Skipping before the first push keeps the three lists aligned.
        if (p[3] == 0 || Same(p, kNearWhite)) continue;
        countryBitmap.listCube.emplace_back(j, CountryBitMap::kCodePicture, i);
        countryBitmap.listColor.push_back(ToColor(p));
        countryBitmap.listIsPixelCube.push_back(!plain);
      } else {
        const bool opaqueBlack = p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 255;
        if (p[3] == 0 || opaqueBlack) continue;
        // The board-line colour is tested last, so setting it to the yellow, blue or red of the
        // vocabulary has no effect.
        float code = CountryBitMap::kCodeOrdinary;
        if (Same(p, kYellow)) code = CountryBitMap::kCodeOwner0;
        else if (Same(p, kBlue)) code = CountryBitMap::kCodeOwner1;
        else if (Same(p, kRed)) code = CountryBitMap::kCodeOwner2;
        else if (boardLineColor && Same(p, *boardLineColor)) code = CountryBitMap::kCodeBoardLine;
        countryBitmap.listCube.emplace_back(j, code, i);
      }
    }
  }
  GenerateWall(countryBitmap);
}

void BitmapEditor::GenerateWall(CountryBitMap& _bitmap) const {
  _bitmap.listWall.clear();
  const std::vector<Vector3>& cells = _bitmap.listCube;
  std::unordered_set<int64_t> occupied;
  occupied.reserve(cells.size() * 2);
  // The key leaves out y, so cells count as neighbours whatever their height codes.
  for (const Vector3& c : cells) occupied.insert(Key(c.x, c.z));

  // A pixel-hidden build steps by the distance between its first two cells; a picture with a
  // single cell has no such distance and steps by one cell.
  float step = 1.0f;
  if (isPixelHidden && cells.size() >= 2) step = Vec3::Distance(cells[0], cells[1]);

  const Vector3 probes[4] = {Vec3::left, Vec3::right, Vec3::back, Vec3::forward};
  for (const Vector3& p : cells) {
    if (p == Vec3::zero) continue;
    for (const Vector3& dir : probes) {
      Vector3 origin = p + dir * step;
      // Cells at (1, 0) and (3, 0) with nothing between them both put a wall at (2, 0).
      if (!occupied.count(Key(origin.x, origin.z))) _bitmap.listWall.emplace_back(origin.x, 0.0f, origin.z);
    }
  }
}

std::vector<std::string> BitmapEditor::TestColor(const Texture2D& texture2d) {
  std::vector<std::string> lines;
  const int w = texture2d.width(), h = texture2d.height();
  const std::vector<uint8_t>& px = texture2d.pixels();
  for (int i = 0; i < h; ++i) {
    for (int j = 0; j < w; ++j) {
      const uint8_t* p = &px[(static_cast<size_t>(i) * w + j) * 4];
      if (Same(p, kYellow)) lines.emplace_back("Yellow");
      else if (Same(p, kBlue)) lines.emplace_back("Blue");
      else if (Same(p, kRed)) lines.emplace_back("Red");
      else if (Same(p, kGreen)) lines.emplace_back("Green");
      else {
        char buf[48];
        std::snprintf(buf, sizeof buf, "RGBA(%d, %d, %d, %d)", p[0], p[1], p[2], p[3]);
        lines.emplace_back(buf);
      }
    }
  }
  return lines;
}
