/*
 * Paints flags, turret icons and switch icons pixel by pixel, so these pictures need no image
 * files. Each maker creates one clear texture as an atlas, tests every pixel of a cell against
 * simple shapes in 0..1 coordinates, and calls Apply once the last cell is painted. The sprites it
 * returns are rectangles of that atlas and share ownership of it. Nothing random is involved, so
 * the same count gives the same pictures on every run.
 */
#include "scene/screen_art.hpp"

#include <cmath>

#include "platform/assets/texture2d.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/sprite.hpp"

namespace {
// Makes a sprite for one atlas cell; x, y, w and h are in texture pixels and must match where the
// maker painted. At 100 pixels per unit a 128-pixel cell is 1.28 units wide.
std::shared_ptr<Sprite> Cell(const std::shared_ptr<Texture2D>& tex, int x, int y, int w, int h) {
  auto s = std::make_shared<Sprite>();
  s->texture = tex;
  s->rect = Vector4(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
  s->pixelsPerUnit = 100.0f;
  return s;
}

// A small integer hash, so every flag index gets a stable design.
uint32_t Hash(uint32_t v) {
  v ^= v >> 16;
  v *= 0x7feb352dU;
  v ^= v >> 15;
  v *= 0x846ca68bU;
  v ^= v >> 16;
  return v;
}

// Order matters: flags pick from here by hash, and the user's own flag uses entries 2 (blue) and 4
// (yellow) directly.
const Color kFlagColours[] = {
    Color::FromBytes(206, 32, 41),  Color::FromBytes(255, 255, 255), Color::FromBytes(0, 82, 165),
    Color::FromBytes(0, 146, 70),   Color::FromBytes(252, 209, 22),  Color::FromBytes(20, 20, 20),
    Color::FromBytes(255, 130, 0),  Color::FromBytes(0, 160, 220),   Color::FromBytes(120, 30, 90),
    Color::FromBytes(170, 210, 60),
};
constexpr int kColours = static_cast<int>(sizeof kFlagColours / sizeof kFlagColours[0]);

// Flag pixel at (u, v) in 0..1 (v up) for a design and its three colours.
Color FlagPixel(int design, const Color c[3], float u, float v) {
  switch (design) {
    case 0: return v > 0.667f ? c[0] : (v > 0.333f ? c[1] : c[2]);             // three bands
    case 1: return u < 0.333f ? c[0] : (u < 0.667f ? c[1] : c[2]);             // three stripes
    case 2: {                                                                    // a disc
      // A flag is 48 by 32 pixels, so u is stretched by 1.5 to measure both axes in flag heights.
      // Without it the disc would be an oval; its radius is 0.3 of the height.
      float dx = (u - 0.5f) * 1.5f, dy = v - 0.5f;
      return dx * dx + dy * dy < 0.09f ? c[1] : c[0];
    }
    case 3: {                                                                    // a cross
      // The upright sits left of centre, at 0.36. The two half widths differ because u spans more
      // pixels than v, which leaves both bars about 7 pixels thick.
      bool bar = std::fabs(v - 0.5f) < 0.11f || std::fabs(u - 0.36f) < 0.08f;
      return bar ? c[1] : c[0];
    }
    case 4: return u * 0.66f + v < 0.83f ? c[0] : c[2];                          // diagonal halves
    // The limit is 0.5 across the middle row and falls to 0 at the top and bottom edges, giving a
    // triangle that points right from the left side.
    case 5: return u < (0.5f - std::fabs(v - 0.5f)) ? c[1] : (v > 0.5f ? c[0] : c[2]);  // a chevron
    default: return v > 0.5f ? c[0] : c[2];                                      // two bands
  }
}
}  // namespace

namespace ScreenArt {

// Returns count flags in index order, the last being the user's own. Raising count therefore turns
// the previous last index into an ordinary hashed flag. The count must not be negative, as it is
// cast to an unsigned size for reserve.
std::vector<std::shared_ptr<Sprite>> MakeFlags(int count) {
  constexpr int kW = 48, kH = 32, kColumns = 16;
  // Rounds up to whole rows: 17 flags need 2. The texture below keeps at least one row, so a count
  // of 0 still gives it a height.
  const int rows = (count + kColumns - 1) / kColumns;
  auto tex = std::make_shared<Texture2D>(kW * kColumns, kH * std::max(1, rows), Color::clear());
  tex->name = "Flags";
  std::vector<std::shared_ptr<Sprite>> out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int x0 = (i % kColumns) * kW, y0 = (i / kColumns) * kH;
    const bool own = i == count - 1;
    const uint32_t h = Hash(static_cast<uint32_t>(i) + 1u);
    Color c[3];
    // Each colour reads the hash from a different shift (0, 4 and 8), while the spare colour uses
    // 12 and the design 20, so one hash decides the whole flag.
    for (int k = 0; k < 3; ++k) c[k] = kFlagColours[(h >> (4 * k)) % kColours];
    // A repeated second colour would hide the shape drawn on the first, so a spare pick replaces
    // it, or white if the spare matches too.
    if (c[1] == c[0]) c[1] = kFlagColours[(h >> 12) % kColours] == c[0] ? Color::white() : kFlagColours[(h >> 12) % kColours];
    if (c[2] == c[1]) c[2] = c[0] == Color::black() ? Color::white() : Color::black();
    // Gives 0 to 6; 6 has no case of its own in FlagPixel and lands on the two bands.
    const int design = static_cast<int>((h >> 20) % 7);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        // Samples at pixel centres, so the shapes stay symmetric within the cell.
        const float u = (x + 0.5f) / kW, v = (y + 0.5f) / kH;
        Color p;
        if (own) {
          // The user's own: yellow with a blue cube.
          bool cube = std::fabs(u - 0.5f) < 0.17f && std::fabs(v - 0.5f) < 0.25f;
          p = cube ? kFlagColours[2] : kFlagColours[4];
        } else {
          p = FlagPixel(design, c, u, v);
        }
        // A one-pixel dark edge keeps white flags visible on a white row.
        if (x == 0 || y == 0 || x == kW - 1 || y == kH - 1) p = Color(0.2f, 0.2f, 0.25f, 1.0f);
        tex->SetPixel(x0 + x, y0 + y, p);
      }
    }
    out.push_back(Cell(tex, x0, y0, kW, kH));
  }
  tex->Apply();
  return out;
}

// Each icon takes one atlas row: the shaded turret in the left cell and its flat, half-transparent
// silhouette in the right. The entries of icons and strokes with the same index belong together.
TurretIcons MakeTurretIcons(int count) {
  constexpr int kSize = 128;
  auto tex = std::make_shared<Texture2D>(kSize * 2, kSize * std::max(1, count), Color::clear());
  tex->name = "TurretIcons";
  const Color looks[] = {Color::FromBytes(255, 196, 40), Color::FromBytes(60, 140, 245), Color::FromBytes(236, 74, 74),
                         Color::FromBytes(72, 200, 100), Color::FromBytes(170, 90, 230), Color::FromBytes(250, 140, 40),
                         Color::FromBytes(40, 200, 200)};
  TurretIcons out;
  for (int i = 0; i < count; ++i) {
    const Color body = looks[i % 7];
    // Colours repeat after 7 and barrel counts after 3, so the pairs repeat after 21. Index 7 has
    // the first colour again, but two barrels instead of one.
    const int barrels = 1 + i % 3;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const float u = (x + 0.5f) / kSize - 0.5f, v = (y + 0.5f) / kSize;
        // A round base with a dome, and barrels pointing up.
        const float base = u * u / 0.16f + (v - 0.3f) * (v - 0.3f) / 0.04f;
        const float dome = u * u + (v - 0.42f) * (v - 0.42f);
        bool barrel = false;
        for (int b = 0; b < barrels; ++b) {
          // Spreads the barrels evenly about the middle: one at 0, two at -0.08 and 0.08, three at
          // -0.16, 0 and 0.16.
          const float bx = (b - (barrels - 1) * 0.5f) * 0.16f;
          barrel = barrel || (std::fabs(u - bx) < 0.045f && v > 0.42f && v < 0.9f);
        }
        const bool inside = base < 1.0f || dome < 0.05f || barrel;
        if (!inside) continue;
        // Where shapes overlap, the barrel's dark shade wins over the dome, and the dome over the
        // base.
        const float shade = barrel ? 0.72f : (dome < 0.05f ? 1.0f : 0.86f);
        tex->SetPixel(x, i * kSize + y, Color(body.r * shade, body.g * shade, body.b * shade, 1.0f));
        tex->SetPixel(kSize + x, i * kSize + y, Color(0.22f, 0.24f, 0.32f, 0.55f));
      }
    }
    out.icons.push_back(Cell(tex, 0, i * kSize, kSize, kSize));
    out.strokes.push_back(Cell(tex, kSize, i * kSize, kSize, kSize));
  }
  tex->Apply();
  return out;
}

// Paints four cells in a row: sound on, sound off, phone on, phone off.
SwitchIcons MakeSwitchIcons() {
  constexpr int kSize = 64;
  auto tex = std::make_shared<Texture2D>(kSize * 4, kSize, Color::clear());
  tex->name = "SwitchIcons";
  const Color ink = Color::FromBytes(40, 44, 60), strike = Color::FromBytes(230, 70, 70);
  for (int cell = 0; cell < 4; ++cell) {
    const bool sound = cell < 2, off = cell % 2 == 1;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
        bool inside;
        if (sound) {
          // A speaker: a box and a cone, with two waves when on.
          const bool box = u > 0.18f && u < 0.34f && v > 0.38f && v < 0.62f;
          // The cone starts at the box's half height of 0.12 and widens to about 0.32, so the two
          // join without a step.
          const bool cone = u >= 0.34f && u < 0.56f && std::fabs(v - 0.5f) < 0.12f + (u - 0.34f) * 0.9f;
          const float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f));
          // Two rings around the cell centre, cut to the part right of 0.6 so that only arcs in
          // front of the cone remain.
          const bool waves = !off && u > 0.6f && ((r > 0.2f && r < 0.25f) || (r > 0.3f && r < 0.35f));
          inside = box || cone || waves;
        } else {
          // A phone with shake marks at its sides when on.
          const bool body = u > 0.36f && u < 0.64f && v > 0.2f && v < 0.8f;
          const bool screen = u > 0.40f && u < 0.60f && v > 0.3f && v < 0.72f;
          const bool marks = !off && (std::fabs(u - 0.24f) < 0.03f || std::fabs(u - 0.76f) < 0.03f) && v > 0.35f && v < 0.65f;
          inside = (body && !screen) || marks;
        }
        const bool struck = off && std::fabs(u - v) < 0.05f && u > 0.12f && u < 0.88f;
        // The strike is tested first, so it runs unbroken over the ink and also crosses the clear
        // background.
        if (struck) tex->SetPixel(cell * kSize + x, y, strike);
        else if (inside) tex->SetPixel(cell * kSize + x, y, ink);
      }
    }
  }
  tex->Apply();
  // The results are matched by position, so this order must stay in step with the sound and off
  // tests above.
  return {Cell(tex, 0, 0, kSize, kSize), Cell(tex, kSize, 0, kSize, kSize), Cell(tex, 2 * kSize, 0, kSize, kSize),
          Cell(tex, 3 * kSize, 0, kSize, kSize)};
}

}  // namespace ScreenArt
