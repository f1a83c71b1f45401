/*
 * Sends the three kinds of log line through Write, which hands them to the installed sink or,
 * without one, prints them on stderr.
 */
#include "platform/core/log.hpp"
#include <cstdio>

namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
bool quietInfo = false;
}  // namespace

void Log::Info(std::string_view message) { Write(Level::Info, message); }
void Log::Warning(std::string_view message) { Write(Level::Warning, message); }
void Log::Error(std::string_view message) { Write(Level::Error, message); }

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetQuiet(bool quiet) { quietInfo = quiet; }

void Log::Write(Level level, std::string_view message) {
  if (CurrentSink()) {
    CurrentSink()(level, message);
    return;
  }
  // Applies to stderr output; an installed sink still receives Info lines.
  if (level == Level::Info && quietInfo) return;
  const char* prefix = level == Level::Error ? "error: " : (level == Level::Warning ? "warning: " : "");
  // A string_view need not end in a null, so the length is passed explicitly.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}
