#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

/// Reads back a trace: the lines a test captured (Trace::TakeCaptured) or a file written with
/// --trace, one JSON object a line. A line that is not a JSON object with an "event" fails the
/// calling test, since everything that reads the trace relies on every line.
class TraceReader {
 public:
  /// Every event, in order.
  static std::vector<nlohmann::json> All(const std::string& lines);
  /// Every event with the name, in order.
  static std::vector<nlohmann::json> Events(const std::string& lines, const std::string& name);
  static int Count(const std::string& lines, const std::string& name);
  /// The last event with the name; null when there is none.
  static nlohmann::json Last(const std::string& lines, const std::string& name);
  /// The whole file; empty (and the test fails) when it cannot be read.
  static std::string ReadFile(const std::string& path);
};
