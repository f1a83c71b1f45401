#pragma once
#include <memory>
#include <vector>

#include "platform/core/math.hpp"

class Texture2D;

/// The 13 face skins: each a picture drawn over a 4 x 4 block of cubes, one tile per cube, in
/// shades of a player's colour. Tile k covers column k % 4 and row k / 4 (row 0 at the top).
class FaceSkins {
 public:
  static constexpr int kFaces = 13;
  static constexpr int kTiles = 16;
  /// Pixels along one side of a tile.
  static constexpr int kTileSize = 16;

  /// The whole picture of face 1..13 in the colour, 4 x kTileSize pixels square.
  static std::shared_ptr<Texture2D> Picture(int face, const Color& base);
  /// The 16 tiles of the picture, in tile order, each turned half a turn (as cube bodies stand).
  static std::vector<std::shared_ptr<Texture2D>> Tiles(int face, const Color& base);
};
