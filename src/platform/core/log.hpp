#pragma once
#include <functional>
#include <string>
#include <string_view>

/// Plain log lines on stderr. Tests may install a sink to read what was said.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  /// Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
  static Sink SetSink(Sink sink);
  /// Silences Info lines on stderr (headless runs keep their output short); warnings still show.
  static void SetQuiet(bool quiet);

 private:
  static void Write(Level level, std::string_view message);
};
