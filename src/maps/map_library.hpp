#pragma once
#include <array>
#include <string>
#include <vector>

#include "maps/country_bit_map.hpp"
#include "maps/fix_map.hpp"

/// Every map list of the game, read from the compiled records at start. The lists keep their
/// records for the whole run, so the battle controller may hold pointers into them.
class MapLibrary {
 public:
  /// Basic bitmap maps in play order.
  std::vector<CountryBitMap> bitmap_nonwo;
  /// The shorter basic list swapped in by the remote switch.
  std::vector<CountryBitMap> bitmap_remove4LevelBasic;
  /// The rectangle list played above level 67.
  std::vector<CountryBitMap> bitmap_HinhChuNhatLevelBasic;
  std::vector<CountryBitMap> bitmap_PixelHidden;
  std::vector<CountryBitMap> bitmap_bonus;
  /// Boards of the country map's countries, when such a list has been compiled.
  std::vector<FixMap> country;

  /// One message per record or index that could not be used (each names its file).
  std::vector<std::string> errors;

  /// Folder names of the lists under <generated>/maps.
  static constexpr const char* kBasic = "basic";
  static constexpr const char* kBasicReduced = "basic_reduced";
  static constexpr const char* kRectangle = "rectangle";
  static constexpr const char* kPixelHidden = "pixel_hidden";
  static constexpr const char* kBonus = "bonus";
  static constexpr const char* kCountry = "country";
  /// The lists the game cannot do without (the country list is optional).
  static constexpr std::array<const char*, 5> kRequiredLists = {kBasic, kBasicReduced, kRectangle, kPixelHidden, kBonus};

  /// Reads every list from generatedRoot/maps (Content::GeneratedRoot() when empty). A bad or
  /// missing record is left out and named in errors, which the caller reports; returns false
  /// when anything was left out. Never throws.
  bool Load(const std::string& generatedRoot = "");

  /// Reads one list folder through its index.json, appending messages to errors.
  static std::vector<CountryBitMap> LoadList(const std::string& folder, std::vector<std::string>& errors);
  /// As LoadList for a folder of country boards; a folder without an index is an empty list.
  static std::vector<FixMap> LoadCountryList(const std::string& folder, std::vector<std::string>& errors);
};
