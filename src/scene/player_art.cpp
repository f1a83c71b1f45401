#include "scene/player_art.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/assets/texture2d.hpp"
#include "platform/scene/mesh.hpp"
#include "platform/scene/sprite.hpp"

namespace {
// Digits 0..9 in a 5 x 7 grid, top row first. (A 3 x 5 grid read as letters on a tumbling die:
// its 6 looked like an "a" and its 7 like an "L".)
constexpr int kGlyphWidth = 5, kGlyphHeight = 7;
const char* const kDigits[10][kGlyphHeight] = {
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}};

void FillRect(Texture2D& t, int x0, int y0, int w, int h, const Color& c) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (x >= 0 && y >= 0 && x < t.width() && y < t.height()) t.SetPixel(x, y, c);
}

// Writes the number centred in the cell (x0, y0, size), white with a dark edge.
void DrawNumber(Texture2D& t, int number, int x0, int y0, int size) {
  const std::string text = std::to_string(number);
  const int n = static_cast<int>(text.size());
  // Each digit takes its glyph and a one-pixel gap; a margin of one glyph pixel all round.
  constexpr int advance = kGlyphWidth + 1;
  const int px = std::max(2, std::min(size / (advance * n + 1), size / (kGlyphHeight + 3)));
  const int width = (advance * n - 1) * px, height = kGlyphHeight * px;
  const int left = x0 + (size - width) / 2, top = y0 + (size + height) / 2;
  for (int pass = 0; pass < 2; ++pass) {
    const Color c = pass == 0 ? Color(0.12f, 0.12f, 0.16f, 1.0f) : Color::white();
    const int grow = pass == 0 ? std::max(1, px / 3) : 0;
    for (int k = 0; k < n; ++k) {
      const auto& glyph = kDigits[text[static_cast<size_t>(k)] - '0'];
      for (int row = 0; row < kGlyphHeight; ++row)
        for (int col = 0; col < kGlyphWidth; ++col)
          if (glyph[row][col] == '#')
            FillRect(t, left + (k * advance + col) * px - grow, top - (row + 1) * px - grow, px + 2 * grow,
                     px + 2 * grow, c);
    }
  }
}

// Small pictures drawn by us, 12 x 12, top row first: '#' the colour, 'o' white, '.' clear.
struct Icon {
  Color colour;
  const char* rows[12];
};
const Icon kIcons[PlayerArt::kBoosterIcons] = {
    {Color::clear(), {}},
    {Color::FromBytes(120, 210, 255),  // freezing
     {".....#......", "..#..#..#...", "...#.#.#....", "....###.....", "############", "....###.....",
      "...#.#.#....", "..#..#..#...", ".....#......", "............", "............", "............"}},
    {Color::FromBytes(255, 80, 200),  // laser
     {"......###...", ".....###....", "....###.....", "...######...", ".....###....", "....###.....",
      "...###......", "..###.......", ".##.........", "#...........", "............", "............"}},
    {Color::FromBytes(255, 120, 40),  // rockets
     {".....##.....", "....####....", "....#oo#....", "....####....", "....####....", "....####....",
      "...######...", "..##.##.##..", "..#..##..#..", ".....##.....", "....#..#....", "............"}},
    {Color::FromBytes(170, 120, 80),  // hammer
     {"..########..", "..########..", "..########..", ".....##.....", ".....##.....", ".....##.....",
      ".....##.....", ".....##.....", ".....##.....", ".....##.....", "....####....", "............"}},
    {Color::FromBytes(80, 200, 255),  // shield
     {"..########..", ".##########.", ".###oooo###.", ".###oooo###.", ".##########.", ".##########.",
      "..########..", "..########..", "...######...", "....####....", ".....##.....", "............"}},
    {Color::FromBytes(60, 60, 70),  // bombs
     {".........o..", "........o...", ".......##...", "....#####...", "...#######..", "..##o######.",
      "..#o#######.", "..#########.", "..#########.", "...#######..", "....#####...", "............"}},
    {Color::FromBytes(255, 255, 255),  // triple dice
     {"######......", "#....#......", "#.#..#......", "#....######.", "######....#.", "...#.#.#..#.",
      "...#....#.#.", "...######..#", ".....#.#...#", ".....#....##", ".....######.", "............"}},
};
}  // namespace

namespace PlayerArt {

// One die face atlas: 3 x 2 cells of 64 pixels, cell i showing numbers[i] on the colour.
std::shared_ptr<Texture2D> FaceAtlas(const std::array<int, 6>& numbers, const Color& colour, const std::string& name) {
  constexpr int cell = 64;
  auto t = std::make_shared<Texture2D>(cell * 3, cell * 2, colour);
  t->name = name;
  const Color rim(colour.r * 0.75f, colour.g * 0.75f, colour.b * 0.75f, 1.0f);
  for (int i = 0; i < 6; ++i) {
    const int x0 = (i % 3) * cell, y0 = (i / 3) * cell;
    FillRect(*t, x0, y0, cell, 3, rim);
    FillRect(*t, x0, y0 + cell - 3, cell, 3, rim);
    FillRect(*t, x0, y0, 3, cell, rim);
    FillRect(*t, x0 + cell - 3, y0, 3, cell, rim);
    DrawNumber(*t, numbers[static_cast<size_t>(i)], x0, y0, cell);
  }
  t->Apply();
  return t;
}

// A cube whose six faces map to the six cells of a 3 x 2 atlas. Face i's outward direction is the
// direction of face marker i: +y, -y, +x, -x, +z, -z.
std::shared_ptr<Mesh> DiceMesh() {
  const Vector3 normals[6] = {Vec3::up, Vec3::down, Vec3::right, Vec3::left, Vec3::forward, Vec3::back};
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Dice";
  for (int i = 0; i < 6; ++i) {
    const Vector3 n = normals[i];
    // Seen from outside with "up" along v, the face's right-hand direction is u (the left-handed
    // frame's right of a view looking along -n).
    const Vector3 v = std::fabs(n.y) > 0.5f ? Vec3::forward : Vec3::up;
    const Vector3 u = glm::cross(v, n);
    const Vector3 c = n * 0.5f;
    const Vector3 corners[4] = {c - u * 0.5f - v * 0.5f, c + u * 0.5f - v * 0.5f, c + u * 0.5f + v * 0.5f,
                                c - u * 0.5f + v * 0.5f};
    const float u0 = static_cast<float>(i % 3) / 3.0f, v0 = static_cast<float>(i / 3) / 2.0f;
    const Vector2 uvs[4] = {{u0, v0}, {u0 + 1.0f / 3.0f, v0}, {u0 + 1.0f / 3.0f, v0 + 0.5f}, {u0, v0 + 0.5f}};
    const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
    for (int k = 0; k < 4; ++k) {
      mesh->vertices.push_back(corners[k]);
      mesh->normals.push_back(n);
      mesh->uv.push_back(uvs[k]);
    }
    // Front faces wind so that cross(b - a, c - a) points into the die.
    uint32_t tri[6] = {0, 1, 2, 0, 2, 3};
    if (glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), n) > 0.0f)
      for (uint32_t& k : tri) k = k == 1 ? 3 : (k == 3 ? 1 : k);
    for (uint32_t k : tri) mesh->triangles.push_back(base + k);
  }
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<Sprite> BoosterIcon(int booster, const std::string& name) {
  if (booster <= 0 || booster >= kBoosterIcons) return nullptr;
  const Icon& icon = kIcons[booster];
  constexpr int px = 6;
  auto t = std::make_shared<Texture2D>(12 * px, 12 * px, Color::clear());
  t->name = name;
  t->filterMode = Texture2D::Filter::Point;
  for (int row = 0; row < 12; ++row)
    for (int col = 0; col < 12; ++col) {
      const char ch = icon.rows[row] ? icon.rows[row][col] : '.';
      if (ch == '.') continue;
      FillRect(*t, col * px, (11 - row) * px, px, px, ch == 'o' ? Color::white() : icon.colour);
    }
  t->Apply();
  return Sprite::Create(t, 12.0f * px);
}

// A filled circle (or a ring when inner > 0) one world unit across.
std::shared_ptr<Sprite> RoundSprite(float inner, const std::string& name) {
  constexpr int size = 128;
  auto t = std::make_shared<Texture2D>(size, size, Color::clear());
  t->name = name;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / size - 0.5f, dy = (static_cast<float>(y) + 0.5f) / size - 0.5f;
      const float r = std::sqrt(dx * dx + dy * dy) * 2.0f;
      if (r <= 1.0f && r >= inner) t->SetPixel(x, y, Color::white());
    }
  t->Apply();
  return Sprite::Create(t, static_cast<float>(size));
}

}  // namespace PlayerArt
