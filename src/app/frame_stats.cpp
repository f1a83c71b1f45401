/*
 * Gathers the times of each frame during a run and turns them into text at the end. Add fills one
 * list for updates and three parallel lists for the frames that were drawn. Text works on sorted
 * copies or sorted indices, so the samples stay in frame order, which the frame numbers of the
 * slowest lines depend on.
 */
#include "app/frame_stats.hpp"

#include <algorithm>
#include <cstdio>

namespace {
// Nearest-rank percentile of an unsorted copy; 0 for no samples.
template <typename T>
T Percentile(std::vector<T> v, double q) {
  // Must come before the index below, where size() - 1 would wrap around for an empty list.
  if (v.empty()) return T{};
  std::sort(v.begin(), v.end());
  // Adding 0.5 rounds to the nearest index: with 4 samples the median is index 2 (1.5 + 0.5), the
  // upper of the middle two, and q = 1.0 gives the last, the worst.
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

std::string TimeLine(const char* name, const std::vector<double>& ms) {
  char line[160];
  std::snprintf(line, sizeof line, "  %s: median %.3f ms, p99 %.3f ms, worst %.3f ms\n", name, Percentile(ms, 0.5),
                Percentile(ms, 0.99), Percentile(ms, 1.0));
  return line;
}

// The three slowest of the times, slowest first, by the frame numbers `frameOf` gives them.
std::string SlowestLine(const char* name, const std::vector<double>& ms, const std::vector<long>* frameOf) {
  std::vector<size_t> order(ms.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  const size_t shown = std::min<size_t>(3, order.size());
  // Sorts indices rather than times, so each time can still be traced to its frame; equal times go
  // to the earlier frame.
  std::partial_sort(order.begin(), order.begin() + static_cast<long>(shown), order.end(),
                    [&](size_t a, size_t b) { return ms[a] > ms[b] || (ms[a] == ms[b] && a < b); });
  std::string out = std::string("  slowest ") + name + ":";
  for (size_t k = 0; k < shown; ++k) {
    char item[64];
    // Without frameOf every frame has an entry, so index 0 is frame 1.
    const long frame = frameOf ? (*frameOf)[order[k]] : static_cast<long>(order[k]) + 1;
    std::snprintf(item, sizeof item, "%s frame %ld (%.3f ms)", k > 0 ? "," : "", frame, ms[order[k]]);
    out += item;
  }
  return out + "\n";
}
}  // namespace

FrameStats::FrameStats() {
  // An hour of frames at 60 a second before the lists grow.
  update_.reserve(216000);
  draw_.reserve(216000);
  drawCalls_.reserve(216000);
  drawFrame_.reserve(216000);
}

void FrameStats::Add(double updateMs, double drawMs, int drawCalls) {
  update_.push_back(updateMs);
  if (drawMs >= 0.0) {
    draw_.push_back(drawMs);
    drawCalls_.push_back(drawCalls);
    // update_ already holds this frame, so its size is the frame's number counted from 1.
    drawFrame_.push_back(static_cast<long>(update_.size()));
  }
}

std::string FrameStats::Text(const std::string& drawing) const {
  std::string out = "Frame statistics: " + std::to_string(update_.size()) + " frames\n";
  out += TimeLine("update", update_);
  if (!update_.empty()) out += SlowestLine("updates", update_, nullptr);
  if (!draw_.empty()) {
    out += TimeLine("draw", draw_);
    out += SlowestLine("draws", draw_, &drawFrame_);
    char line[160];
    std::snprintf(line, sizeof line, "  draw calls: median %d, worst %d\n", Percentile(drawCalls_, 0.5),
                  Percentile(drawCalls_, 1.0));
    out += line;
    if (!drawing.empty()) out += "  renderer: " + drawing + "\n";
  }
  return out;
}
