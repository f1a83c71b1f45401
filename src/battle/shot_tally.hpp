#pragma once
#include <algorithm>

/// How many shots fly at once and how old the oldest one got, over one level. Shots report
/// their launch, their end and their age; the battle resets the tally with the board and
/// writes it into the level's end event.
struct ShotTally {
  int liveShots = 0;
  int peakShots = 0;
  /// Seconds of game time the longest-lived shot of the level has flown.
  float oldestShotSeconds = 0.0f;

  void Launched() { peakShots = std::max(peakShots, ++liveShots); }
  void Ended() { liveShots = std::max(0, liveShots - 1); }
  void Aged(float seconds) { oldestShotSeconds = std::max(oldestShotSeconds, seconds); }
  /// A new level: shots still flying (none, once the pools are emptied) count on.
  void Reset() {
    peakShots = liveShots;
    oldestShotSeconds = 0.0f;
  }
};
