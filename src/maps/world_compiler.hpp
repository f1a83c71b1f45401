#pragma once
#include <optional>
#include <string>
#include <vector>

#include "maps/world_library.hpp"

/// Builds the country map and the world maps from their sources. The sources folder holds
///   list.json  {"countryMap": "name", "worlds": ["folder", ...]}
///   country/<name>.json  the land: {"name", "cellsPerPixel", "rows": text art, top row first,
///       one letter per country and '.' for sea, "countries": [{"key", "name", "players"}]}
///       in play order; a letter's largest patch is the country's main piece and its board,
///       its other patches are extra pieces (islands).
///   <folder>/world.json  {"name", "countries": [{"map": "source", "at": [x, y]}]} in play
///       order, each source a basic map source (content/maps/README.md) beside it.
/// Output: <out>/country_map.json, <out>/<folder>.json per world and <out>/index.json. A source
/// that cannot be built is reported by file name and left out; the rest still builds.
class WorldCompiler {
 public:
  struct Report {
    std::optional<CountryMapRecord> countryMap;
    std::vector<std::string> worldNames;
    std::vector<WorldMapRecord> worlds;
    std::vector<std::string> errors;
  };

  /// Reads a land source into its countries; countries that cannot be built are left out
  /// with a message in errors. nullopt when the file itself is unusable.
  static std::optional<CountryMapRecord> CompileCountryMap(const std::string& path, std::vector<std::string>& errors);
  /// Reads one world folder; nullopt when no country bitmap of it builds.
  static std::optional<WorldMapRecord> CompileWorld(const std::string& folder, std::vector<std::string>& errors);
  /// Builds everything under sourcesRoot; with outRoot empty nothing is written.
  static Report CompileAll(const std::string& sourcesRoot, const std::string& outRoot);
};
