#include "platform/app/trace.hpp"

#include <cstdio>

#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace {
std::FILE* file = nullptr;
std::string buffer;
std::string captured;
bool capturing = false;
Trace::Listener listener;
double lastFlush = 0.0;
}  // namespace

bool Trace::Open(const std::string& path) {
  Close();
  file = std::fopen(path.c_str(), "w");
  if (!file) {
    Log::Error("cannot write the trace file " + path);
    enabled_ = capturing || static_cast<bool>(listener);
    return false;
  }
  buffer.reserve(1 << 16);
  enabled_ = true;
  lastFlush = Time::realtimeSinceStartup;
  return true;
}

void Trace::Close() {
  Flush();
  if (file) std::fclose(file);
  file = nullptr;
  enabled_ = capturing || static_cast<bool>(listener);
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
  if (fields.is_object())
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  std::string text = line.dump();
  text += '\n';
  if (capturing) captured += text;
  if (file) buffer += text;
}

void Trace::Flush() {
  if (file && !buffer.empty()) {
    std::fwrite(buffer.data(), 1, buffer.size(), file);
    std::fflush(file);
  }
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
