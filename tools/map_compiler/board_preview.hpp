#pragma once
#include <array>
#include <string>

#include "maps/country_bit_map.hpp"
#include "maps/map_compiler.hpp"

/// A top-down picture of a compiled board for reviewing content: cells in their start
/// owner's colour (or their picture colour), walls dark, cannon stands as large squares.
class BoardPreview {
 public:
  /// Start owner of every cell as the board builder deals them: fixed-owner codes keep their
  /// owner, the rest split by the players' mean position; -1 for a cell nobody plays.
  static std::vector<int> StartOwners(const CountryBitMap& map);
  /// Cells per start owner 0..3 and nobody (index 4).
  static std::array<int, 5> OwnerCounts(const CountryBitMap& map);
  /// Writes the preview PNG, cellPixels wide per cell; false when it cannot be written.
  static bool Write(const CountryBitMap& map, MapCompiler::Mode mode, const std::string& path, int cellPixels = 10);
};
