#pragma once
#include <string>
#include <vector>

/// Frame times and draw calls of a run, for --stats: the update (everything but drawing) and
/// the draw of every frame, printed at exit as median, 99th percentile and worst, and the
/// numbers of the slowest frames, which a seeded run can replay (--frames N --screenshot).
class FrameStats {
 public:
  FrameStats();
  /// One frame; drawMs < 0 for a headless frame that drew nothing.
  void Add(double updateMs, double drawMs, int drawCalls);
  /// The summary as lines of text; `drawing` names the renderer ("" when headless).
  std::string Text(const std::string& drawing) const;

 private:
  std::vector<double> update_, draw_;
  std::vector<int> drawCalls_;
  std::vector<long> drawFrame_;  // the frame number of each draw_ entry
};
