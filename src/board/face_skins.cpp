/*
 * Draws the face pictures by formula and cuts them into cube tiles. Tiles asks Picture for the
 * whole image; Picture runs each pixel centre through Pattern, which picks one of four shades, and
 * ShadeColor turns that shade into a tint of the base colour. Nothing is cached, so every call
 * builds new textures.
 */
#include "board/face_skins.hpp"

#include <cmath>
#include <string>

#include "platform/assets/texture2d.hpp"

namespace {
enum Shade { Base, Light, Dark, White };

Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }

float Len(float x, float y) { return std::sqrt(x * x + y * y); }

// Shade of face `face` at (x, y) in -1..1 across the whole 4 x 4 picture, y up.
Shade Pattern(int face, float x, float y) {
  const float r = Len(x, y);
  switch (face) {
    case 1: {  // smiling face
      if (r > 0.9f) return Base;
      if (r > 0.82f) return Dark;
      if (Len(x + 0.33f, y - 0.3f) < 0.13f || Len(x - 0.33f, y - 0.3f) < 0.13f) return Dark;
      // The mouth is the part of a ring, radius 0.42 to 0.58, that lies below y = -0.1.
      if (y < -0.1f && std::fabs(r - 0.5f) < 0.08f) return Dark;
      return Light;
    }
    case 2: {  // heart with a dark rim
      auto inside = [](float px, float py) {
        float hx = std::fabs(px) * 1.15f, hy = py * 1.15f + 0.25f;
        // Implicit heart curve: the expression is negative inside the outline and positive
        // outside.
        return std::pow(hx * hx + hy * hy - 0.6f, 3.0f) - hx * hx * hy * hy * hy < 0.0f;
      };
      if (!inside(x, y)) return Base;
      // Enlarging the coordinates shrinks the shape, so points inside the outline but outside this
      // smaller heart form the rim.
      return inside(x * 1.12f, y * 1.12f + 0.02f) ? Light : Dark;
    }
    case 3: {  // star
      float a = std::atan2(y, x) + 1.5708f;
      // The squared cosine repeats every 72 degrees, which gives five tips. Squaring also hides
      // the sign flip where atan2 jumps by a full turn, so no seam shows.
      float k = std::cos(2.5f * a);
      float edge = 0.45f + 0.4f * k * k;
      return r < edge * 0.95f ? White : (r < edge * 1.05f ? Dark : Base);
    }
    case 4: {  // checkerboard, one square per cube
      // Pixel centres stay inside -1..1, so each index is 0 to 3; an odd sum picks the light
      // squares.
      int cx = static_cast<int>(std::floor((x + 1.0f) * 2.0f)), cy = static_cast<int>(std::floor((y + 1.0f) * 2.0f));
      return ((cx + cy) & 1) ? Light : Dark;
    }
    case 5:  // diamond in a frame
      if (std::fabs(x) > 0.9f || std::fabs(y) > 0.9f) return Dark;
      return std::fabs(x) + std::fabs(y) < 0.7f ? White : Base;
    case 6: {  // diagonal stripes
      int band = static_cast<int>(std::floor((x + y + 2.0f) * 2.5f));
      return (band & 1) ? Light : Base;
    }
    case 7: {  // target rings
      // Rings are 0.2 wide: 0, 2 and 4 are dark, 1 and 3 white, and from radius 1 outwards the
      // base colour shows.
      int ring = static_cast<int>(r * 5.0f);
      return ring > 4 ? Base : ((ring & 1) ? White : Dark);
    }
    case 8:  // plus sign
      return (std::fabs(x) < 0.25f && std::fabs(y) < 0.75f) || (std::fabs(y) < 0.25f && std::fabs(x) < 0.75f) ? White
                                                                                                           : Base;
    case 9: {  // waves
      float w = y - 0.25f * std::sin(x * 6.2832f);
      // Adding 2 keeps w positive, so band is never negative and the remainder below is always 0,
      // 1 or 2.
      int band = static_cast<int>(std::floor((w + 2.0f) * 3.0f));
      return (band % 3 == 0) ? Dark : ((band % 3 == 1) ? Light : Base);
    }
    case 10: {  // bricks
      float row = (y + 1.0f) * 4.0f;
      int ri = static_cast<int>(std::floor(row));
      // Eight rows of four bricks, with odd rows shifted by half a brick. A row is 8 pixels high
      // and a brick 16 wide, so the limits 0.12 and 0.06 both give joints one pixel thick.
      float col = (x + 1.0f) * 2.0f + ((ri & 1) ? 0.5f : 0.0f);
      if (row - ri < 0.12f || col - std::floor(col) < 0.06f) return Dark;
      return Light;
    }
    case 11: {  // flower
      float a = std::atan2(y, x);
      // The petal edge swings between radius 0.25 and 0.85, five times round the centre.
      float petal = 0.55f + 0.3f * std::cos(5.0f * a);
      if (r < 0.22f) return Dark;
      return r < petal ? White : Base;
    }
    case 12: {  // crown
      if (y < -0.55f || y > 0.75f || std::fabs(x) > 0.8f) return Base;
      if (y < -0.3f) return Dark;
      // Distance from the nearest tip, the tips being at x = -0.8, 0 and 0.8. The top edge falls
      // from 0.6 at a tip to -0.28 midway between two, just above the dark band; adding 2 keeps
      // the fmod argument positive.
      float tooth = std::fabs(std::fmod(x + 2.0f, 0.8f) - 0.4f);
      return y < 0.6f - tooth * 2.2f ? Light : Base;
    }
    // Also catches every number outside 1..12, so an unknown face still gets a picture.
    default: {  // 13: paw print
      if (Len(x, y + 0.25f) < 0.38f) return Dark;
      static const float toes[4][2] = {{-0.5f, 0.3f}, {-0.18f, 0.6f}, {0.18f, 0.6f}, {0.5f, 0.3f}};
      for (const auto& t : toes)
        if (Len(x - t[0], y - t[1]) < 0.17f) return Dark;
      return Light;
    }
  }
}

Color ShadeColor(Shade s, const Color& base) {
  switch (s) {
    case Light: return Mix(base, Color::white(), 0.45f);
    case Dark: return Mix(base, Color::black(), 0.35f);
    case White: return Mix(base, Color::white(), 0.85f);
    default: return base;
  }
}
}  // namespace

std::shared_ptr<Texture2D> FaceSkins::Picture(int face, const Color& base) {
  const int side = 4 * kTileSize;
  auto picture = std::make_shared<Texture2D>(side, side, base);
  for (int py = 0; py < side; ++py) {
    for (int px = 0; px < side; ++px) {
      // Samples at pixel centres: with 64 pixels a side, x runs from about -0.984 to 0.984 and
      // never reaches the border.
      float x = (px + 0.5f) / side * 2.0f - 1.0f;
      float y = (py + 0.5f) / side * 2.0f - 1.0f;
      picture->SetPixel(px, py, ShadeColor(Pattern(face, x, y), base));
    }
  }
  picture->filterMode = Texture2D::Filter::Point;
  picture->name = "face" + std::to_string(face);
  return picture;
}

std::vector<std::shared_ptr<Texture2D>> FaceSkins::Tiles(int face, const Color& base) {
  std::shared_ptr<Texture2D> picture = Picture(face, base);
  std::vector<std::shared_ptr<Texture2D>> tiles;
  tiles.reserve(kTiles);
  const int side = 4 * kTileSize;
  for (int k = 0; k < kTiles; ++k) {
    const int col = k % 4, row = k / 4;
    auto tile = std::make_shared<Texture2D>(kTileSize, kTileSize);
    // Texture rows count from the bottom, tile rows from the top. A cube's body stands turned
    // half a turn against the camera, so each tile is stored turned half a turn to read upright.
    const int x0 = col * kTileSize, y0 = side - (row + 1) * kTileSize;
    // Tile 6 is column 2, row 1, so its block starts at (32, 32); the pixel there lands at (15,
    // 15) of the tile, the opposite corner.
    const int last = kTileSize - 1;
    for (int y = 0; y < kTileSize; ++y)
      for (int x = 0; x < kTileSize; ++x) tile->SetPixel(last - x, last - y, picture->GetPixel(x0 + x, y0 + y));
    tile->filterMode = Texture2D::Filter::Point;
    tile->name = picture->name + "_tile" + std::to_string(k);
    tiles.push_back(std::move(tile));
  }
  return tiles;
}
