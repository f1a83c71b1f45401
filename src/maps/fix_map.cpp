/*
 * Converts a country board to and from JSON through the shared MapJson helpers, using the same
 * three field names both ways.
 */
#include "maps/fix_map.hpp"

#include <nlohmann/json.hpp>

#include "maps/map_json.hpp"

nlohmann::json FixMap::ToJson() const {
  return {{"listPlayer", MapJson::FromStands(listPlayer)},
          {"listPositionCube", MapJson::FromVectors(listPositionCube)},
          {"listPositionWall", MapJson::FromVectors(listPositionWall)}};
}

bool FixMap::FromJson(const nlohmann::json& j, std::string& error) {
  if (!j.is_object()) {
    error = "a country board must be a JSON object";
    return false;
  }
  // The chain stops at the first list that fails, so error describes that one and later lists stay
  // unread.
  return MapJson::ReadStands(j, "listPlayer", listPlayer, error) &&
         MapJson::ReadVectors(j, "listPositionCube", listPositionCube, error) &&
         MapJson::ReadVectors(j, "listPositionWall", listPositionWall, error);
}
