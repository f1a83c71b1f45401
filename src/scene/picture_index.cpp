/*
 * Turns a folder's index.json into a list of file names, checking the index as a whole first and
 * then entry by entry.
 */
#include "scene/picture_index.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/assets/content.hpp"
#include "platform/core/log.hpp"

std::vector<std::string> ReadPictureIndex(const std::string& folder, const std::string& kind,
                                          const std::string& withoutIt) {
  std::string error;
  const std::string indexPath = (std::filesystem::path(folder) / "index.json").string();
  auto index = Content::ReadJson(indexPath, error);
  // The order matters: each test runs only if the ones before it passed, so "pictures" is not
  // looked up in something that is no object.
  if (!index || !index->is_object() || !index->contains("pictures") || !(*index)["pictures"].is_array()) {
    Log::Warning((index ? indexPath + ": an index needs \"pictures\", a list of " + kind + " names" : error) + "; " +
                 withoutIt);
    return {};
  }
  std::vector<std::string> names;
  for (const auto& entry : (*index)["pictures"]) {
    // Anything but a string becomes an empty name, so the single test below rejects it as well.
    const std::string name = entry.is_string() ? entry.get<std::string>() : std::string();
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
      Log::Warning(indexPath + ": " + entry.dump() + " is not a " + kind + " name (skipped)");
      continue;
    }
    names.push_back(name);
  }
  return names;
}
