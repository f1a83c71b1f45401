/*
 * Creates the shared store on first use, in memory unless opened.
 */
#include "platform/store/player_prefs.hpp"

SettingsStore& PlayerPrefs::store() {
  static SettingsStore instance;
  if (!instance.isOpen()) instance.OpenInMemory();
  return instance;
}
