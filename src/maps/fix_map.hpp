#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "maps/country_bit_map.hpp"

/// The board of one country of the country map: cells with height codes, walls and the
/// stands of its cannons, prepared outside the game.
class FixMap {
 public:
  std::vector<CountryBitMap::PlayerStand> listPlayer;
  std::vector<Vector3> listPositionCube;
  std::vector<Vector3> listPositionWall;

  std::string sourceFile;

  nlohmann::json ToJson() const;
  /// As CountryBitMap::FromJson.
  bool FromJson(const nlohmann::json& j, std::string& error);
};
