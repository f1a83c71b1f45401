#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// Listens to the game's events during a run: counts the decided levels (for --levels) and, for a
/// headless run, prints what happened at the end: every decided level with its map and result,
/// the coins earned and the final balance.
class RunSummary {
 public:
  RunSummary();
  ~RunSummary();
  RunSummary(const RunSummary&) = delete;
  RunSummary& operator=(const RunSummary&) = delete;

  /// The summary as lines of text; wallSeconds is the real time the run took (building the
  /// scene and every frame), which gives the run's speed against real time.
  std::string Text(long frames, double gameSeconds, double wallSeconds) const;
  /// Levels decided (won or lost) since the summary started listening.
  int LevelsDecided() const { return static_cast<int>(levels_.size()); }

 private:
  struct Level {
    int level = 0;
    std::string kind, map, result, reason;
    int turns = 0, peakShots = 0;
  };
  std::vector<Level> levels_;
  Level pending_;
  int64_t coinsEarned_ = 0;
  int setups_ = 0;
};
