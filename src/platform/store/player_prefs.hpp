#pragma once
#include <string>

#include "platform/store/settings_store.hpp"

/// The game's settings store, reachable from everywhere. A missing key reads the default.
/// Until a file is opened it works in memory.
class PlayerPrefs {
 public:
  static SettingsStore& store();
  static int GetInt(const std::string& key, int defaultValue = 0) { return store().GetInt(key, defaultValue); }
  static float GetFloat(const std::string& key, float defaultValue = 0.0f) {
    return store().GetFloat(key, defaultValue);
  }
  static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
    return store().GetString(key, defaultValue);
  }
  static void SetInt(const std::string& key, int value) { store().SetInt(key, value); }
  static void SetFloat(const std::string& key, float value) { store().SetFloat(key, value); }
  static void SetString(const std::string& key, const std::string& value) { store().SetString(key, value); }
  static bool HasKey(const std::string& key) { return store().HasKey(key); }
  static void DeleteKey(const std::string& key) { store().DeleteKey(key); }
  static void DeleteAll() { store().DeleteAll(); }
  /// Writes are committed as they happen; kept for callers that ask for it.
  static void Save() {}
};
