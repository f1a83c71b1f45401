/*
 * Reads the compiled map records into memory, one folder per list. Load picks the root, clears the
 * old messages and fills the lists in turn; LoadRecords takes the names from a folder's index.json
 * and parses one file per name. A bad record costs only itself and adds a message to the shared
 * error list, while an unusable index leaves its whole list empty. A second Load replaces the
 * vectors, so pointers into the earlier records must not be kept across it.
 */
#include "maps/map_library.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "platform/assets/content.hpp"

namespace fs = std::filesystem;

namespace {

// The names of an index, each a plain file name so a record is always read from its folder.
bool ReadIndex(const std::string& folder, std::vector<std::string>& names, std::vector<std::string>& errors) {
  const std::string path = (fs::path(folder) / "index.json").string();
  std::string error;
  auto j = Content::ReadJson(path, error);
  if (!j) {
    errors.push_back(error + " (the build compiles the map records from content/maps; if it stopped on a map list, "
                             "fix what it reported there and build again)");
    return false;
  }
  if (!j->is_object() || !j->contains("maps") || !(*j)["maps"].is_array()) {
    errors.push_back(path + ": an index needs \"maps\", a list of record names");
    return false;
  }
  for (const auto& n : (*j)["maps"]) {
    // A value that is not a text becomes the empty string, so the test below refuses it along with
    // names holding a slash, a backslash or two dots.
    const std::string name = n.is_string() ? n.get<std::string>() : std::string();
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos) {
      errors.push_back(path + ": " + n.dump() + " is not a record name");
      continue;
    }
    names.push_back(name);
  }
  // Refused names do not fail the index: with one bad name among three, the other two are still
  // loaded.
  return true;
}

template <typename Record>
std::vector<Record> LoadRecords(const std::string& folder, std::vector<std::string>& errors, bool checkUsable) {
  std::vector<Record> out;
  std::vector<std::string> names;
  if (!ReadIndex(folder, names, errors)) return out;
  for (const std::string& name : names) {
    const std::string path = (fs::path(folder) / (name + ".json")).string();
    std::string error;
    auto j = Content::ReadJson(path, error);
    if (!j) {
      errors.push_back(error + " (map skipped)");
      continue;
    }
    Record r;
    if (!r.FromJson(*j, error)) {
      errors.push_back(path + ": " + error + " (map skipped)");
      continue;
    }
    // Validate is compiled for CountryBitMap only; a FixMap record is accepted as soon as FromJson
    // succeeds.
    if constexpr (std::is_same_v<Record, CountryBitMap>) {
      if (checkUsable) {
        if (std::string bad = r.Validate(); !bad.empty()) {
          errors.push_back(path + ": " + bad + " (map skipped)");
          continue;
        }
      }
    }
    r.sourceFile = path;
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace

std::vector<CountryBitMap> MapLibrary::LoadList(const std::string& folder, std::vector<std::string>& errors) {
  return LoadRecords<CountryBitMap>(folder, errors, true);
}

std::vector<FixMap> MapLibrary::LoadCountryList(const std::string& folder, std::vector<std::string>& errors) {
  // Tested here because ReadIndex would report a missing index as an error. An index that exists
  // but cannot be used is still reported.
  if (!fs::exists(fs::path(folder) / "index.json")) return {};
  return LoadRecords<FixMap>(folder, errors, false);
}

bool MapLibrary::Load(const std::string& generatedRoot) {
  const fs::path maps = fs::path(generatedRoot.empty() ? Content::GeneratedRoot() : generatedRoot) / "maps";
  errors.clear();
  bitmap_nonwo = LoadList((maps / kBasic).string(), errors);
  bitmap_remove4LevelBasic = LoadList((maps / kBasicReduced).string(), errors);
  bitmap_HinhChuNhatLevelBasic = LoadList((maps / kRectangle).string(), errors);
  bitmap_PixelHidden = LoadList((maps / kPixelHidden).string(), errors);
  bitmap_bonus = LoadList((maps / kBonus).string(), errors);
  country = LoadCountryList((maps / kCountry).string(), errors);
  return errors.empty();
}
