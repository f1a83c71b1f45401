#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

/// Where the game's content lives and how it is read.
class Content {
 public:
  /// The content folder: $CUBEFRONT_CONTENT_DIR, else the source tree's content/ folder.
  static std::string Root();
  /// Content built from the sources at build time (compiled map records): $CUBEFRONT_GENERATED_DIR,
  /// else the build tree's generated/ folder.
  static std::string GeneratedRoot();
  /// Path of a file under Root().
  static std::string Path(const std::string& relative);
  /// Reads a whole text file; nullopt with error set (naming the file) when it cannot.
  static std::optional<std::string> ReadText(const std::string& path, std::string& error);
  /// Reads and parses a JSON file; nullopt with error set (file and position) when it cannot.
  static std::optional<nlohmann::json> ReadJson(const std::string& path, std::string& error);
};
