// colour_vision: how a screenshot or a palette looks with the common colour-vision deficiencies.
//
//   colour_vision --picture IN.png --out PREFIX [--crop X,Y,W,H] [--scale N]
//       writes PREFIX-normal.png, PREFIX-deuteranopia.png, PREFIX-protanopia.png and
//       PREFIX-tritanopia.png (the crop, from the picture's top-left, enlarged N times).
//   colour_vision --palette standard|safe|#rrggbb,#rrggbb,...
//       prints how far apart every pair of the colours stays for each kind of vision, and the
//       closest pair (CIE 1976 difference; 20 or more reads apart at a glance).
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "board/owner_marks.hpp"
#include "platform/assets/texture2d.hpp"
#include "platform/core/colour_vision.hpp"

namespace {
int Usage() {
  std::fprintf(stderr,
               "usage: colour_vision --picture IN.png --out PREFIX [--crop X,Y,W,H] [--scale N]\n"
               "       colour_vision --palette standard|safe|#rrggbb,#rrggbb,...\n");
  return 2;
}

bool ParseHex(const std::string& s, Color& out) {
  if (s.size() != 7 || s[0] != '#') return false;
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  const unsigned long v = std::strtoul(s.c_str() + 1, nullptr, 16);
  out = Color::FromBytes(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v));
  return true;
}

bool ParsePalette(const std::string& arg, std::vector<Color>& out) {
  if (arg == "safe") {
    for (int id = 0; id < OwnerMarks::kOwners; ++id) out.push_back(OwnerMarks::SafeColour(id));
    return true;
  }
  // The board's everyday colours of the four owners.
  const std::string list = arg == "standard" ? "#ffcc29,#2e94f2,#f0484d,#38c46e" : arg;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    Color c;
    if (!ParseHex(item, c)) return false;
    out.push_back(c);
  }
  return out.size() >= 2;
}

int Palette(const std::vector<Color>& colours) {
  for (ColourVision::Kind kind : ColourVision::kKinds) {
    float closest = 1e9f;
    int a = 0, b = 0;
    std::printf("%-13s", ColourVision::Name(kind));
    for (size_t i = 0; i < colours.size(); ++i)
      for (size_t j = i + 1; j < colours.size(); ++j) {
        const float d = ColourVision::Difference(ColourVision::Simulate(colours[i], kind), ColourVision::Simulate(colours[j], kind));
        std::printf("  %zu-%zu %5.1f", i, j, d);
        if (d < closest) {
          closest = d;
          a = static_cast<int>(i);
          b = static_cast<int>(j);
        }
      }
    std::printf("   closest %d-%d %.1f\n", a, b, closest);
  }
  return 0;
}

int Picture(const std::string& path, const std::string& prefix, int cx, int cy, int cw, int ch, int scale) {
  std::string error;
  auto in = Texture2D::Load(path, error);
  if (!in) {
    std::fprintf(stderr, "colour_vision: %s\n", error.c_str());
    return 1;
  }
  if (cw <= 0 || ch <= 0) {
    cx = cy = 0;
    cw = in->width();
    ch = in->height();
  }
  if (cx < 0 || cy < 0 || cx + cw > in->width() || cy + ch > in->height() || scale < 1 || scale > 16) {
    std::fprintf(stderr, "colour_vision: the crop or the scale lies outside the %dx%d picture\n", in->width(), in->height());
    return 2;
  }
  for (ColourVision::Kind kind : ColourVision::kKinds) {
    Texture2D out(cw * scale, ch * scale);
    for (int y = 0; y < ch * scale; ++y)
      for (int x = 0; x < cw * scale; ++x) {
        // Crop rows count from the top as image viewers do; the picture keeps them from the bottom.
        const int sx = cx + x / scale, sy = in->height() - 1 - (cy + (ch * scale - 1 - y) / scale);
        out.SetPixel(x, y, ColourVision::Simulate(in->GetPixel(sx, sy), kind));
      }
    const std::string name = prefix + "-" + ColourVision::Name(kind) + ".png";
    if (!out.SavePNG(name)) {
      std::fprintf(stderr, "colour_vision: cannot write %s\n", name.c_str());
      return 1;
    }
    std::printf("%s\n", name.c_str());
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  std::string picture, prefix, palette;
  int cx = 0, cy = 0, cw = 0, ch = 0, scale = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--picture" && more) picture = argv[++i];
    else if (a == "--out" && more) prefix = argv[++i];
    else if (a == "--palette" && more) palette = argv[++i];
    else if (a == "--scale" && more) scale = std::atoi(argv[++i]);
    else if (a == "--crop" && more) {
      if (std::sscanf(argv[++i], "%d,%d,%d,%d", &cx, &cy, &cw, &ch) != 4) return Usage();
    } else return Usage();
  }
  if (!palette.empty()) {
    std::vector<Color> colours;
    if (!ParsePalette(palette, colours)) return Usage();
    return Palette(colours);
  }
  if (picture.empty() || prefix.empty()) return Usage();
  return Picture(picture, prefix, cx, cy, cw, ch, scale);
}
