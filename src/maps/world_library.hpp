#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "maps/country_bit_map.hpp"
#include "maps/fix_map.hpp"

/// One country of the country map as compiled: its name, the tiles of its pieces on the land
/// (piece 0 the main one, then islands and the like), its board and the camera offset framing it.
struct CountryRecord {
  std::string name;
  /// Each tile is a square of tileSize world units; the value is its corner of least x and z.
  std::vector<std::vector<Vector2>> pieces;
  float tileSize = 1.0f;
  FixMap board;
  CountryBitMap::OffsetCamera offsetCamera;

  nlohmann::json ToJson() const;
  bool FromJson(const nlohmann::json& j, std::string& error);
};

/// The country map: a named land of countries, in play order.
struct CountryMapRecord {
  std::string name;
  std::vector<CountryRecord> countries;

  nlohmann::json ToJson() const;
  bool FromJson(const nlohmann::json& j, std::string& error);
};

/// One country bitmap of a world map with its overview picture: the picture's place on the
/// overview (overview units, y up) and its mask, rows top first, '#' for a filled pixel.
struct WorldCountryRecord {
  CountryBitMap map;
  Vector2 at{0.0f};
  std::vector<std::string> mask;
};

/// A world map: its display name and its country bitmaps in play order.
struct WorldMapRecord {
  std::string name;
  std::vector<WorldCountryRecord> countries;

  nlohmann::json ToJson() const;
  bool FromJson(const nlohmann::json& j, std::string& error);
};

/// The country map and the world maps, read from the compiled records at start. Records live
/// for the whole run, so the scene's countries and world maps may point into them.
class WorldLibrary {
 public:
  /// Empty name when no country map was compiled.
  CountryMapRecord countryMap;
  std::vector<WorldMapRecord> worldMaps;
  /// One message per record that could not be used (each names its file).
  std::vector<std::string> errors;

  /// Reads generatedRoot/worlds (Content::GeneratedRoot() when empty). A bad record is logged
  /// with its file name and left out; returns false when anything was left out. Never throws.
  bool Load(const std::string& generatedRoot = "");
};
