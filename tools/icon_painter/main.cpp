// Paints the game's icon at every size the hicolor theme wants:
//   icon_painter --out DIR --id APP_ID   writes DIR/hicolor/NxN/apps/APP_ID.png
// The picture is ours, drawn here from a few shapes: a white die tumbling over a board of cubes
// in the four players' colours, on a sky-blue tile.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/assets/texture2d.hpp"

namespace {
struct Point {
  float x, y;  // 0..1, y down
};

// Signed distance to a rounded box turned by angle (radians) about its centre.
float RoundedBox(Point p, Point centre, float halfW, float halfH, float radius, float angle = 0.0f) {
  const float c = std::cos(angle), s = std::sin(angle);
  const float dx = p.x - centre.x, dy = p.y - centre.y;
  const float lx = std::fabs(c * dx + s * dy) - (halfW - radius);
  const float ly = std::fabs(-s * dx + c * dy) - (halfH - radius);
  const float ox = std::max(lx, 0.0f), oy = std::max(ly, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(lx, ly), 0.0f) - radius;
}

float Circle(Point p, Point centre, float radius) { return std::hypot(p.x - centre.x, p.y - centre.y) - radius; }

Color Over(const Color& under, const Color& over, float alpha) {
  return Color(under.r + (over.r - under.r) * alpha, under.g + (over.g - under.g) * alpha,
               under.b + (over.b - under.b) * alpha, std::max(under.a, alpha));
}

Color Mix(const Color& a, const Color& b, float t) { return Over(a, b, t); }

const Color kPlayers[4] = {Color(1.0f, 0.80f, 0.18f, 1), Color(0.22f, 0.50f, 0.95f, 1), Color(0.93f, 0.28f, 0.26f, 1),
                           Color(0.30f, 0.78f, 0.36f, 1)};
const Color kInk(0.10f, 0.14f, 0.30f, 1);

// The colour at one point of the picture; transparent outside the tile.
Color Sample(Point p) {
  Color out(0, 0, 0, 0);
  auto paint = [&](float distance, const Color& colour) {
    if (distance <= 0.0f) out = Over(out, colour, colour.a);
  };
  // The tile: a sky gradient with a darker rim.
  const float tile = RoundedBox(p, {0.5f, 0.5f}, 0.46f, 0.46f, 0.13f);
  paint(tile, Color(0.14f, 0.30f, 0.62f, 1));
  paint(tile + 0.025f, Mix(Color(0.45f, 0.72f, 0.98f, 1), Color(0.24f, 0.48f, 0.86f, 1), p.y));
  // The board: two rows of cubes, each with a lighter top face.
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 4; ++col) {
      const Point c{0.215f + col * 0.19f, 0.66f + row * 0.16f};
      const Color colour = kPlayers[(col + row * 3) % 4];
      paint(RoundedBox(p, c, 0.085f, 0.07f, 0.02f), Mix(colour, Color(0, 0, 0, 1), 0.25f));
      paint(RoundedBox(p, {c.x, c.y - 0.012f}, 0.078f, 0.055f, 0.018f), colour);
      paint(RoundedBox(p, {c.x, c.y - 0.04f}, 0.06f, 0.012f, 0.01f), Mix(colour, Color(1, 1, 1, 1), 0.45f));
    }
  }
  // The die, tilted in flight, with its shadow and five pips.
  const Point die{0.56f, 0.36f};
  const float tilt = -0.32f;
  paint(RoundedBox(p, {die.x + 0.03f, die.y + 0.035f}, 0.2f, 0.2f, 0.06f, tilt), Color(0.05f, 0.10f, 0.25f, 0.35f));
  paint(RoundedBox(p, die, 0.2f, 0.2f, 0.06f, tilt), Color(0.80f, 0.84f, 0.92f, 1));
  paint(RoundedBox(p, {die.x - 0.008f, die.y - 0.008f}, 0.185f, 0.185f, 0.05f, tilt), Color(1, 1, 1, 1));
  const float c = std::cos(tilt), s = std::sin(tilt);
  const Point pips[5] = {{0, 0}, {-0.1f, -0.1f}, {0.1f, 0.1f}, {-0.1f, 0.1f}, {0.1f, -0.1f}};
  for (const Point& q : pips) {
    const Point at{die.x - 0.008f + c * q.x - s * q.y, die.y - 0.008f + s * q.x + c * q.y};
    paint(Circle(p, at, 0.037f), kInk);
  }
  return out;
}

Texture2D Paint(int size) {
  Texture2D picture(size, size, Color(0, 0, 0, 0));
  constexpr int kSub = 4;  // samples a side in every pixel, for smooth edges at small sizes
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          const Point p{(x + (sx + 0.5f) / kSub) / size, (y + (sy + 0.5f) / kSub) / size};
          const Color c = Sample(p);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      const Color pixel = a > 0 ? Color(r / a, g / a, b / a, a / (kSub * kSub)) : Color(0, 0, 0, 0);
      picture.SetPixel(x, size - 1 - y, pixel);  // Texture2D counts rows from the bottom
    }
  }
  return picture;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || std::string(argv[1]) != "--out" || std::string(argv[3]) != "--id") {
    std::fprintf(stderr, "usage: icon_painter --out DIR --id APP_ID\n");
    return 2;
  }
  const std::filesystem::path out = argv[2];
  const std::string id = argv[4];
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string dims = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = out / "hicolor" / dims / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = (folder / (id + ".png")).string();
    if (ec || !Paint(size).SavePNG(path)) {
      std::fprintf(stderr, "icon_painter: cannot write %s (check the folder is writable)\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
