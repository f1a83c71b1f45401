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
/// its file name and left out; the rest of the list still builds. A list that yields no map at
/// all is an error of its own, and its old outputs are removed so the game cannot play them.
class MapCompiler {
 public:
  enum class Mode { Basic, Bonus, PixelHidden };

  struct ListReport {
    std::string list;
    Mode mode = Mode::Basic;
    std::vector<std::string> built;
    std::vector<CountryBitMap> records;
    /// One message per source left out.
    std::vector<std::string> errors;
    /// Why the list yields no map (unreadable, malformed, empty, every source left out), or "".
    /// Such a list fails the content build.
    std::string listError;
  };

  /// Largest board side, in cells: the skin sweep that runs over a board covers 64 cells.
  static constexpr int kMaxPictureSide = 64;

  static bool ParseMode(const std::string& text, Mode& out);
  static const char* ModeName(Mode mode);

  /// Builds one record from a source file.
  static std::optional<CountryBitMap> CompileSource(const std::string& path, Mode mode, std::string& error);
  /// Builds the list folder mapsRoot/list. With outRoot empty nothing is written.
  static ListReport CompileList(const std::string& mapsRoot, const std::string& list, const std::string& outRoot);
  /// Builds every folder of mapsRoot that holds a list.json, in name order, and removes the
  /// outputs of lists that are no longer there. Each name in required must be among them: a
  /// missing one gets a report with listError set. Folders of sources without a list.json are
  /// named in warnings.
  static std::vector<ListReport> CompileAll(const std::string& mapsRoot, const std::string& outRoot,
                                            const std::vector<std::string>& required = {},
                                            std::vector<std::string>* warnings = nullptr);
};
