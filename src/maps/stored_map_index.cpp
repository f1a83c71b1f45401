/*
 * Passes a stored index through unless it is negative, in which case the store is repaired before
 * 0 is returned.
 */
#include "maps/stored_map_index.hpp"

#include <string>

#include "platform/core/log.hpp"

int StoredMapIndex(const StoredInt& key) {
  const int value = key.Get();
  if (value >= 0) return value;
  Log::Warning(std::string("progress: the stored \"") + key.name + "\" was " + std::to_string(value) +
               "; a map index cannot be negative, so its list starts again from the first map.");
  key.Set(0);
  return 0;
}
