#pragma once
#include <optional>
#include <string>
#include <vector>

#include "maps/country_bit_map.hpp"

/// Builds map records from the map sources. A list folder holds list.json,
///   {"mode": "basic" | "bonus" | "pixel-hidden", "maps": ["name", "otherlist/name", ...]},
/// naming its sources (name.json in the folder, or in a sibling list folder) in play order.
/// Each record goes to <out>/<list>/<name>.json and the names that built go to
/// <out>/<list>/index.json in the same order. A source that cannot be built is reported with
/// its file name and left out; the rest of the list still builds.
class MapCompiler {
 public:
  enum class Mode { Basic, Bonus, PixelHidden };

  struct ListReport {
    std::string list;
    Mode mode = Mode::Basic;
    std::vector<std::string> built;
    std::vector<CountryBitMap> records;
    /// One message per source left out, or for a list that could not be read at all.
    std::vector<std::string> errors;
  };

  /// Largest picture side accepted; a board wider than this is surely a wrong file.
  static constexpr int kMaxPictureSide = 256;

  static bool ParseMode(const std::string& text, Mode& out);
  static const char* ModeName(Mode mode);

  /// Builds one record from a source file.
  static std::optional<CountryBitMap> CompileSource(const std::string& path, Mode mode, std::string& error);
  /// Builds the list folder mapsRoot/list. With outRoot empty nothing is written.
  static ListReport CompileList(const std::string& mapsRoot, const std::string& list, const std::string& outRoot);
  /// Builds every folder of mapsRoot that holds a list.json, in name order.
  static std::vector<ListReport> CompileAll(const std::string& mapsRoot, const std::string& outRoot);
};
