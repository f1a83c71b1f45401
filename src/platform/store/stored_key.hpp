#pragma once
#include <climits>
#include <string>

#include "platform/store/player_prefs.hpp"

/// One stored integer key of the settings store, with its default. Declare each key once (see the
/// game's key list) so that a misspelt key is a compile error rather than a silently new key.
/// A key may state the range the game can use; a stored value outside it reads as the nearest
/// end of the range, and the store notes which key was clamped.
struct StoredInt {
  const char* name;
  int defaultValue = 0;
  int minValue = INT_MIN;
  int maxValue = INT_MAX;
  int Get() const {
    const int value = PlayerPrefs::GetInt(name, defaultValue);
    return value < minValue || value > maxValue ? Clamped(value) : value;
  }
  void Set(int value) const { PlayerPrefs::SetInt(name, value); }
  bool Has() const { return PlayerPrefs::HasKey(name); }
  void Delete() const { PlayerPrefs::DeleteKey(name); }

 private:
  int Clamped(int value) const;
};

/// One stored float key, as StoredInt.
struct StoredFloat {
  const char* name;
  float defaultValue = 0.0f;
  float Get() const { return PlayerPrefs::GetFloat(name, defaultValue); }
  void Set(float value) const { PlayerPrefs::SetFloat(name, value); }
  bool Has() const { return PlayerPrefs::HasKey(name); }
  void Delete() const { PlayerPrefs::DeleteKey(name); }
};

/// One stored text key, as StoredInt.
struct StoredString {
  const char* name;
  const char* defaultValue = "";
  std::string Get() const { return PlayerPrefs::GetString(name, defaultValue); }
  void Set(const std::string& value) const { PlayerPrefs::SetString(name, value); }
  bool Has() const { return PlayerPrefs::HasKey(name); }
  void Delete() const { PlayerPrefs::DeleteKey(name); }
};
