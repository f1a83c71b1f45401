/*
 * Turns a picture written as JSON text into the cube positions and colours of a level. Compile
 * checks the settings, then the palette, then the rows, because each stage relies on the one
 * before: inks take the default depth, and row characters are looked up among the inks. The first
 * problem stops it with a message in error and no level.
 */
#include "modes/challenge/challenge_source.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "maps/source_json.hpp"

namespace {

// Returns -1 for a character that is not a hex digit, which ParseColour tests before combining two
// digits into a byte.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts exactly '#' and six digits in either case: "#ff8000" gives 255, 128, 0. On failure out
// is left untouched.
bool ParseColour(const std::string& text, Color& out) {
  if (text.size() != 7 || text[0] != '#') return false;
  int v[3];
  for (int k = 0; k < 3; ++k) {
    const int hi = HexDigit(text[1 + 2 * k]), lo = HexDigit(text[2 + 2 * k]);
    if (hi < 0 || lo < 0) return false;
    v[k] = hi * 16 + lo;
  }
  out = Color::FromBytes(v[0], v[1], v[2]);
  return true;
}

// What one palette character stands for: its colour and how many cubes deep it is built.
struct Ink {
  Color colour;
  int depth = 0;
};

// A small fixed shade per cube so a flat colour reads as a built figure, not a painted board.
float Shade(int x, int y, int z) {
  // Unsigned arithmetic lets the products wrap around without undefined behaviour.
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
               static_cast<uint32_t>(z) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // The remainder runs from 0 to 999, so the factor runs from 0.92 to 1 and only ever darkens. It
  // depends on the position alone, so a picture looks the same each time.
  return 0.92f + 0.08f * static_cast<float>(h % 1000u) / 999.0f;
}

}  // namespace

std::optional<LevelData> ChallengeSource::Compile(const std::string& text, std::string& error) {
  // The false argument turns exceptions off; bad text comes back as a discarded value instead.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  LevelData d;
  d.scale = 0.5f;
  int defaultDepth = 3;
  if (auto it = j.find("scale"); it != j.end()) {
    if (!it->is_number() || !std::isfinite(it->get<float>()) || it->get<float>() <= 0.0f) {
      error = "\"scale\" must be a positive number";
      return std::nullopt;
    }
    d.scale = it->get<float>();
  }
  if (auto it = j.find("depth"); it != j.end()) {
    if (!SourceJson::ReadIntIn(*it, 1, kMaxDepth, defaultDepth)) {
      error = "\"depth\" must be a whole number from 1 to " + std::to_string(kMaxDepth);
      return std::nullopt;
    }
  }

  std::map<char, Ink> palette;
  auto pal = j.find("palette");
  if (pal == j.end() || !pal->is_object()) {
    error = "\"palette\" must map characters to colours";
    return std::nullopt;
  }
  for (auto& [key, value] : pal->items()) {
    // The size counts bytes, so a character that takes several bytes in UTF-8 is refused too.
    if (key.size() != 1) {
      error = "palette key \"" + key + "\" is not one character";
      return std::nullopt;
    }
    Ink ink;
    ink.depth = defaultDepth;
    std::string colour;
    if (value.is_string()) {
      colour = value.get<std::string>();
    } else if (value.is_object() && value.contains("colour") && value["colour"].is_string()) {
      colour = value["colour"].get<std::string>();
      if (value.contains("depth") && !SourceJson::ReadIntIn(value["depth"], 1, kMaxDepth, ink.depth)) {
        error = "palette \"" + key + "\": depth must be a whole number from 1 to " + std::to_string(kMaxDepth);
        return std::nullopt;
      }
    }
    // A value that is neither a string nor an object with a text colour leaves colour empty and is
    // turned down here.
    if (!ParseColour(colour, ink.colour)) {
      error = "palette \"" + key + "\": a colour is written #rrggbb";
      return std::nullopt;
    }
    palette[key[0]] = ink;
  }

  auto rows = j.find("rows");
  if (rows == j.end() || !rows->is_array() || rows->empty()) {
    error = "\"rows\" must be a list of text rows";
    return std::nullopt;
  }
  std::vector<std::string> art;
  size_t width = 0;
  for (const auto& r : *rows) {
    if (!r.is_string()) {
      error = "every row must be text";
      return std::nullopt;
    }
    art.push_back(r.get<std::string>());
    // Rows may differ in length; the longest sets the width, and shorter ones stay empty on the
    // right.
    width = std::max(width, art.back().size());
  }

  const int h = static_cast<int>(art.size());
  // Centres the columns on x = 0: for a width of 5 this is 2, so columns 0 to 4 land on -2 to 2
  // before scaling.
  const float half = (static_cast<float>(width) - 1.0f) * 0.5f;
  for (int row = 0; row < h; ++row) {
    for (size_t col = 0; col < art[static_cast<size_t>(row)].size(); ++col) {
      const char c = art[static_cast<size_t>(row)][col];
      auto it = palette.find(c);
      // The palette is asked first, so a space or dot listed there builds cubes; otherwise it is a
      // gap.
      if (it == palette.end()) {
        if (c == ' ' || c == '.') continue;
        error = "row " + std::to_string(row + 1) + " uses '" + std::string(1, c) + "', which the palette lacks";
        return std::nullopt;
      }
      const Ink& ink = it->second;
      // Text runs downwards and y upwards, so the last row gets y = 0. The half added below makes
      // its cubes stand on the ground instead of sinking halfway in.
      const int y = h - 1 - row;
      for (int k = 0; k < ink.depth; ++k) {
        // Centres the layers on z = 0: depth 3 gives -1, 0, 1 and depth 2 gives -0.5, 0.5.
        const float z = static_cast<float>(k) - (static_cast<float>(ink.depth) - 1.0f) * 0.5f;
        d.posArray.push_back(Vector3((static_cast<float>(col) - half) * d.scale,
                                     (static_cast<float>(y) + 0.5f) * d.scale, z * d.scale));
        const float s = Shade(static_cast<int>(col), y, k);
        d.colorArray.push_back(Color(ink.colour.r * s, ink.colour.g * s, ink.colour.b * s, 1.0f));
        // Checked after each cube, so an oversized picture stops at the first one too many;
        // exactly kMaxCubes is still accepted.
        if (d.posArray.size() > kMaxCubes) {
          error = "more than " + std::to_string(kMaxCubes) + " cubes";
          return std::nullopt;
        }
      }
    }
  }
  // Reached when the rows hold nothing but gaps or are empty strings.
  if (d.posArray.empty()) {
    error = "the picture has no cubes";
    return std::nullopt;
  }
  return d;
}
