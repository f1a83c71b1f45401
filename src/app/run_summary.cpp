/*
 * Turns the trace events of a run into the text report printed at its end. The constructor hooks a
 * listener into Trace: a set-up event starts a pending record, an end event completes a copy of it
 * in levels_, and coin events add to the earnings. Text reads only what was collected so far,
 * apart from the balance, which it asks of DataManager when called. The destructor takes the
 * listener out again, because the lambda holds a pointer to this object.
 */
#include "app/run_summary.hpp"

#include <cstdio>
#include <sstream>

#include "meta/data_manager.hpp"
#include "platform/app/trace.hpp"

RunSummary::RunSummary() {
  Trace::SetListener([this](std::string_view name, const nlohmann::json& f) {
    if (name == "level_setup") {
      ++setups_;
      // A fresh record, so nothing of the level before it leaks into this one.
      pending_ = Level{};
      pending_.level = f.value("level", 0);
      pending_.kind = f.value("kind", "");
      pending_.map = f.value("map", "");
    } else if (name == "level_end") {
      Level l = pending_;
      l.result = f.value("result", "");
      l.reason = f.value("reason", "");
      l.turns = f.value("turns", 0);
      l.peakShots = f.value("peak_shots", 0);
      levels_.push_back(l);
    } else if (name == "coins") {
      // The int64_t default makes the value read as 64 bits. Negative changes are skipped, so the
      // sum is earnings, not the net change.
      const int64_t delta = f.value("delta", int64_t{0});
      if (delta > 0) coinsEarned_ += delta;
    }
  });
}

RunSummary::~RunSummary() { Trace::SetListener(nullptr); }

std::string RunSummary::Text(long frames, double gameSeconds, double wallSeconds) const {
  std::ostringstream out;
  int wins = 0;
  for (const Level& l : levels_) wins += l.result == "win" ? 1 : 0;
  char head[160];
  std::snprintf(head, sizeof head, "Cubefront headless run: %ld frames, %.1f s of game time, %d level set-ups\n", frames,
                gameSeconds, setups_);
  out << head;
  for (size_t i = 0; i < levels_.size(); ++i) {
    const Level& l = levels_[i];
    // A bonus level has no number of its own: it comes before the level the counter stands at.
    // Counted in 64 bits: the stored counter may stand at the top of the int range.
    const long long number = static_cast<long long>(l.level) + 1;
    if (l.kind == "bonus")
      out << "  bonus level before level " << number << (l.map.empty() ? "" : " (" + l.map + ")");
    else
      out << "  level " << number << " (" << l.kind << (l.map.empty() ? "" : ", " + l.map) << ")";
    out << ": " << l.result;
    if (!l.reason.empty()) out << " (" << l.reason << ")";
    out << ", " << l.turns << (l.turns == 1 ? " turn" : " turns") << ", at most " << l.peakShots << " shots in flight\n";
  }
  // Any result other than "win" counts as lost.
  out << "  decided " << levels_.size() << ", won " << wins << ", lost " << (levels_.size() - wins) << ", coins earned "
      << coinsEarned_ << ", final balance " << DataManager::Coin() << "\n";
  char speed[160];
  // A wall time of zero gives a ratio of 0 instead of a division by zero; 120 s played in 2 s
  // prints 60 x.
  std::snprintf(speed, sizeof speed, "  real-time ratio: %.0f x (%.1f s of game time in %.2f s)\n",
                wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0, gameSeconds, wallSeconds);
  out << speed;
  return out.str();
}
