/*
 * Collects one sample per frame in plain lists and does all the sorting when the text is asked
 * for, so that recording a frame stays cheap. Update times are kept for every frame, draw times
 * and draw calls only for frames that drew.
 */
#include "app/frame_stats.hpp"

#include <algorithm>
#include <cstdio>

namespace {
// Nearest-rank percentile of an unsorted copy; 0 for no samples.
template <typename T>
T Percentile(std::vector<T> v, double q) {
  // Without this return, size() - 1 would wrap around for an empty list.
  if (v.empty()) return T{};
  std::sort(v.begin(), v.end());
  // Adding 0.5 rounds to the nearest index: for 200 samples and q 0.99, 197.01 becomes index 197,
  // and q 1.0 gives the last, largest value.
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

std::string TimeLine(const char* name, const std::vector<double>& ms) {
  char line[160];
  std::snprintf(line, sizeof line, "  %s: median %.3f ms, p99 %.3f ms, worst %.3f ms\n", name, Percentile(ms, 0.5),
                Percentile(ms, 0.99), Percentile(ms, 1.0));
  return line;
}
}  // namespace

FrameStats::FrameStats() {
  // An hour of frames at 60 a second before the lists grow.
  update_.reserve(216000);
  draw_.reserve(216000);
  drawCalls_.reserve(216000);
}

void FrameStats::Add(double updateMs, double drawMs, int drawCalls) {
  update_.push_back(updateMs);
  // Both lists grow together, so they always describe the same frames.
  if (drawMs >= 0.0) {
    draw_.push_back(drawMs);
    drawCalls_.push_back(drawCalls);
  }
}

std::string FrameStats::Text(const std::string& drawing) const {
  std::string out = "Frame statistics: " + std::to_string(update_.size()) + " frames\n";
  out += TimeLine("update", update_);
  if (!draw_.empty()) {
    out += TimeLine("draw", draw_);
    char line[160];
    std::snprintf(line, sizeof line, "  draw calls: median %d, worst %d\n", Percentile(drawCalls_, 0.5),
                  Percentile(drawCalls_, 1.0));
    out += line;
    if (!drawing.empty()) out += "  renderer: " + drawing + "\n";
  }
  return out;
}
