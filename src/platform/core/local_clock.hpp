#pragma once
#include <cstdint>
#include <optional>
#include <string>

/// The player's local date and time, as the wall clock on the desk shows it, counted in seconds
/// of a plain calendar (no time zone, no summer time) so that two readings subtract to the time
/// the clock moved on. Tests and headless runs set a start reading; the clock then runs on with
/// the engine's real-time clock, so a seeded run sees the same dates every time.
class LocalClock {
 public:
  /// Seconds since 1970-01-01 00:00:00 of the local calendar.
  static int64_t Now();
  /// The clock reads `start` now and runs on with Time::realtimeSinceStartup.
  static void SetStart(int64_t start);
  /// Back to the system clock.
  static void UseSystemClock() { start_.reset(); }

  /// "YYYY-MM-DD HH:MM:SS".
  static std::string Format(int64_t seconds);
  /// Reads Format's text back; nullopt for anything else (a date that does not exist included).
  static std::optional<int64_t> Parse(const std::string& text);

 private:
  static inline std::optional<int64_t> start_;
  static inline double startedAt_ = 0.0;
};
