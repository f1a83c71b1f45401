/*
 * Turns events into JSON lines for up to three takers: a listener, a captured string and a
 * buffered file. The static methods share the file-local state below, and enabled_ is worked out
 * again whenever a taker comes or goes, so Event can return at once when there is none. File lines
 * gather in buffer until Flush writes them out; after a failed write, later lines are dropped
 * until the file is closed.
 */
#include "platform/app/trace.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace {
std::FILE* file = nullptr;
std::string path;
bool writeFailed = false;
std::string buffer;
std::string captured;
bool capturing = false;
Trace::Listener listener;
double lastFlush = 0.0;


void ReportWriteFailure() {
  if (writeFailed) return;
  writeFailed = true;
  Log::Error("cannot write the trace file " + path + " (" + std::strerror(errno) + "); the rest of the trace is lost");
}
}  // namespace

bool Trace::Open(const std::string& target) {
  // Closed before path changes, so a failed last write is reported under the old file's name.
  Close();
  path = target;
  writeFailed = false;
  file = std::fopen(path.c_str(), "w");
  if (!file) {
    Log::Error("cannot write the trace file " + path + " (" + std::strerror(errno) + ")");
    enabled_ = capturing || static_cast<bool>(listener);
    return false;
  }
  buffer.reserve(1 << 16);
  enabled_ = true;
  lastFlush = Time::realtimeSinceStartup;
  return true;
}

bool Trace::Close() {
  Flush();
  if (file && std::fclose(file) != 0) ReportWriteFailure();
  file = nullptr;
  enabled_ = capturing || static_cast<bool>(listener);
  const bool ok = !writeFailed;
  writeFailed = false;
  return ok;
}

void Trace::SetListener(Listener l) {
  listener = std::move(l);
  enabled_ = capturing || file != nullptr || static_cast<bool>(listener);
}

void Trace::Event(std::string_view name, const nlohmann::json& fields) {
  if (!enabled_) return;
  if (listener) listener(name, fields);
  if (!capturing && !file) return;
  nlohmann::json line = {{"frame", Time::frameCount}, {"t", Time::time}, {"event", name}};
  // Fields go in last, so one named "frame", "t" or "event" replaces the value set above.
  if (fields.is_object())
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  // A traced text that is not UTF-8 is written with U+FFFD in place of the bad bytes.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  text += '\n';
  if (capturing) captured += text;
  if (file) buffer += text;
}

void Trace::Flush() {
  if (file && !buffer.empty() && !writeFailed) {
    if (std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size() || std::fflush(file) != 0)
      ReportWriteFailure();
  }
  // Emptied even after a failed write, or the buffer would keep growing while the file stays open.
  buffer.clear();
  lastFlush = Time::realtimeSinceStartup;
}

void Trace::FlushIfDue() {
  if (file && Time::realtimeSinceStartup - lastFlush >= 1.0) Flush();
}

void Trace::CaptureForTests(bool capture) {
  capturing = capture;
  captured.clear();
  enabled_ = capture || file != nullptr || static_cast<bool>(listener);
}

std::string Trace::TakeCaptured() {
  std::string out;
  out.swap(captured);
  return out;
}
