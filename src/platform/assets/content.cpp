#include "platform/assets/content.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

std::string Content::Root() {
  if (const char* env = std::getenv("CUBEFRONT_CONTENT_DIR"); env && *env) return env;
  return CUBEFRONT_SOURCE_CONTENT_DIR;
}

std::string Content::GeneratedRoot() {
  if (const char* env = std::getenv("CUBEFRONT_GENERATED_DIR"); env && *env) return env;
  return CUBEFRONT_GENERATED_DIR;
}

std::string Content::Path(const std::string& relative) { return Root() + "/" + relative; }

std::optional<std::string> Content::ReadText(const std::string& path, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = path + ": cannot open the file";
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::optional<nlohmann::json> Content::ReadJson(const std::string& path, std::string& error) {
  auto text = ReadText(path, error);
  if (!text) return std::nullopt;
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded()) {
    error = path + ": not valid JSON (check the file for a missing comma or bracket)";
    return std::nullopt;
  }
  return j;
}
