/*
 * Reads a stored integer outside its key's range as the nearest end.
 */
#include "platform/store/stored_key.hpp"

int StoredInt::Clamped(int value) const {
  // Get calls this only for values outside the range, so one test picks the end.
  const int clamped = value < minValue ? minValue : maxValue;
  PlayerPrefs::store().NoteOnce(name, "holds " + std::to_string(value) + ", outside the range " +
                                          std::to_string(minValue) + ".." + std::to_string(maxValue) +
                                          " the game can use; it reads as " + std::to_string(clamped));
  return clamped;
}
