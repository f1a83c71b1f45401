/*
 * Finds a configuration path from the environment, reads the JSON object there and copies the
 * string values it knows over the members' defaults. A missing file is passed over silently, while
 * one that cannot be read as an object gives a warning.
 */
#include "game/app_info.hpp"

#include <cstdlib>
#include <filesystem>

#include "platform/assets/content.hpp"
#include "platform/core/log.hpp"

namespace {
std::string ConfigPath() {
  // A variable that is set but empty counts as unset, so the search falls through to HOME and then
  // to no path.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/cubefront/app_info.json";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/cubefront/app_info.json";
  return "";
}
}  // namespace

void AppInfo::Awake() {
  std::string path = ConfigPath();
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return;
  std::string error;
  auto json = Content::ReadJson(path, error);
  if (!json || !json->is_object()) {
    // The message names the file only: its values are secrets.
    Log::Warning(path + ": cannot read the identity configuration; the values stay empty");
    return;
  }
  // A key that is absent or not a string leaves its member alone, so NameGame keeps its default.
  auto read = [&](const char* key, std::string& into) {
    auto it = json->find(key);
    if (it != json->end() && it->is_string()) into = it->get<std::string>();
  };
  read("NameGame", NameGame);
  read("ANDROID_BundleID", ANDROID_BundleID);
  read("IOS_AppID", IOS_AppID);
  read("IOS_BundleID", IOS_BundleID);
  read("SocialAppID", SocialAppID);
  read("ANDROID_GameKey", ANDROID_GameKey);
  read("ANDROID_SecretKey", ANDROID_SecretKey);
  read("IOS_GameKey", IOS_GameKey);
  read("IOS_SecretKey", IOS_SecretKey);
  read("AttributionKey", AttributionKey);
}
