#include "board/owner_marks.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/assets/texture2d.hpp"

namespace {
int Wrap(int owner) { return (owner % OwnerMarks::kOwners + OwnerMarks::kOwners) % OwnerMarks::kOwners; }

// Share of pixel (px, py) of a size x size picture the mark covers, from 4 x 4 samples, so the
// edges are smooth when a mark is drawn a few pixels small.
float Coverage(int owner, int px, int py, int size = OwnerMarks::kSize) {
  constexpr int kSamples = 4;
  int inside = 0;
  for (int sy = 0; sy < kSamples; ++sy)
    for (int sx = 0; sx < kSamples; ++sx) {
      const float x = ((px + (sx + 0.5f) / kSamples) / size) * 2.0f - 1.0f;
      const float y = ((py + (sy + 0.5f) / kSamples) / size) * 2.0f - 1.0f;
      if (OwnerMarks::Covers(owner, x, y)) ++inside;
    }
  return static_cast<float>(inside) / (kSamples * kSamples);
}

const char* kNames[OwnerMarks::kOwners] = {"Dot", "Triangle", "Cross", "Square"};
}  // namespace

bool OwnerMarks::Covers(int owner, float x, float y) {
  switch (Wrap(owner)) {
    case 0:  // dot
      return x * x + y * y < 0.42f * 0.42f;
    case 1: {  // triangle, point up
      constexpr float top = 0.72f, bottom = -0.62f, halfBase = 0.8f;
      if (y < bottom || y > top) return false;
      return std::fabs(x) <= halfBase * (top - y) / (top - bottom);
    }
    case 2: {  // diagonal cross
      constexpr float reach = 0.62f, half = 0.17f;
      if (std::fabs(x) > reach || std::fabs(y) > reach) return false;
      return std::fabs(x - y) < half * 1.4142f || std::fabs(x + y) < half * 1.4142f;
    }
    default: {  // hollow square
      const float m = std::max(std::fabs(x), std::fabs(y));
      return m < 0.6f && m > 0.3f;
    }
  }
}

std::shared_ptr<Texture2D> OwnerMarks::Picture(int owner) {
  auto t = std::make_shared<Texture2D>(kSize, kSize, Color::white());
  t->name = std::string("Mark ") + kNames[Wrap(owner)];
  t->wrapMode = Texture2D::Wrap::Repeat;  // shots and rings repeat it round themselves
  const Color ink(kInk, kInk, kInk, 1.0f);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) t->SetPixel(x, y, Color::Lerp(Color::white(), ink, Coverage(owner, x, y)));
  t->Apply();
  return t;
}

void OwnerMarks::Stamp(Texture2D& picture, int owner) {
  const int w = picture.width(), h = picture.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The game stamps square pictures (the cube tiles); others take the mark squeezed.
      const float cover = Coverage(owner, x, y * w / std::max(h, 1), w);
      if (cover <= 0.0f) continue;
      const Color c = picture.GetPixel(x, y);
      const float k = 1.0f + (kInk - 1.0f) * cover;
      picture.SetPixel(x, y, Color(c.r * k, c.g * k, c.b * k, c.a));
    }
  picture.Apply();
}

std::shared_ptr<Texture2D> OwnerMarks::Stencil(int owner, const Color& ink) {
  auto t = std::make_shared<Texture2D>(kSize, kSize, Color::clear());
  t->name = std::string("Mark stencil ") + kNames[Wrap(owner)];
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) t->SetPixel(x, y, Color(ink.r, ink.g, ink.b, ink.a * Coverage(owner, x, y)));
  t->Apply();
  return t;
}

Color OwnerMarks::SafeColour(int owner) {
  // A light yellow, a deep blue, a dark vermilion and a blue-leaning green, tuned with
  // tools/colour_vision: under deuteranopia and protanopia every pair stays at least about 42
  // apart (the everyday red and green fall to 15), yellow the lightest and blue the darkest.
  static const Color kSafe[kOwners] = {Color::FromBytes(242, 230, 64), Color::FromBytes(16, 96, 192),
                                       Color::FromBytes(200, 70, 0), Color::FromBytes(40, 188, 148)};
  return kSafe[Wrap(owner)];
}
