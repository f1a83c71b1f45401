#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

/// The game's event log: one JSON object a line with "frame", "t" (game seconds) and "event".
/// Lines are buffered and written at least once a second (by the Engine's TraceSystem) and at
/// Close. Without an open file, events are dropped at the cost of a flag test.
class Trace {
 public:
  /// Creates (or empties) the file; false with a message when it cannot.
  static bool Open(const std::string& path);
  /// Writes what is left and closes the file. False when any write to it failed since Open
  /// (the first failure is reported at once; the rest of the log is then dropped).
  static bool Close();
  static bool enabled() { return enabled_; }
  /// Records an event; fields are merged into the line.
  static void Event(std::string_view name, const nlohmann::json& fields = nlohmann::json::object());
  /// Writes out what is buffered.
  static void Flush();
  /// Flushes when a second of real time has passed since the last write.
  static void FlushIfDue();
  using Listener = std::function<void(std::string_view name, const nlohmann::json& fields)>;
  /// Also hands every event to a listener (the run summary); events are recorded while one is set.
  static void SetListener(Listener listener);
  /// Test hook: every line recorded since the last call (also kept when no file is open).
  static void CaptureForTests(bool capture);
  static std::string TakeCaptured();

 private:
  static inline bool enabled_ = false;
};
