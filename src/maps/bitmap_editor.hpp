#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "maps/country_bit_map.hpp"

class Texture2D;

/// Turns a picture into a map record: one cell per pixel that makes a cell, in row order from
/// texture row 0 (the bottom row) and column order within a row, then a wall on every cell side
/// that faces an empty place.
class BitmapEditor {
 public:
  using Rgb = std::array<uint8_t, 3>;

  /// Colour vocabulary of the source pictures.
  static constexpr Rgb kYellow{255, 242, 0};
  static constexpr Rgb kBlue{0, 162, 232};
  static constexpr Rgb kRed{237, 28, 36};
  static constexpr Rgb kGreen{34, 177, 76};
  static constexpr Rgb kNearWhite{254, 254, 254};

  bool isBonus = false;
  bool isPixelHidden = false;
  /// Authoring extension for basic maps: pixels of exactly this colour become board-line
  /// cells (height code 10). Unset, the vocabulary applies unchanged.
  std::optional<Rgb> boardLineColor;

  /// Fills listCube, listColor, listIsPixelCube and listWall of the record from the picture;
  /// the record's other fields are left as they are.
  void Generete(const Texture2D& texture2d, CountryBitMap& countryBitmap) const;
  /// Replaces the record's walls with one per cell side that faces an empty place, in cell
  /// order, each cell probed left (-x), right (+x), back (-z), forward (+z). Duplicates are kept.
  void GenerateWall(CountryBitMap& _bitmap) const;
  /// Names the colour of every pixel, row by row: a vocabulary name or the 8-bit value.
  static std::vector<std::string> TestColor(const Texture2D& texture2d);
};
