/*
 * Turns JSON-lines text into events: All parses and checks each line, Events filters what All
 * returns, and Count and Last build on Events, so each query parses the whole text again and
 * reports a bad line again.
 */
#include "support/trace_reader.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

std::vector<nlohmann::json> TraceReader::All(const std::string& lines) {
  std::vector<nlohmann::json> out;
  std::istringstream in(lines);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    // With exceptions off, malformed text yields a discarded value, which is not an object, so the
    // check below rejects it too.
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_object() || !event.contains("event")) {
      ADD_FAILURE() << "not a trace event: " << line;
      continue;
    }
    out.push_back(std::move(event));
  }
  return out;
}

std::vector<nlohmann::json> TraceReader::Events(const std::string& lines, const std::string& name) {
  std::vector<nlohmann::json> out;
  // The list All returns lives until the loop ends, so matches can be moved out of it.
  for (nlohmann::json& event : All(lines))
    if (event.value("event", "") == name) out.push_back(std::move(event));
  return out;
}

int TraceReader::Count(const std::string& lines, const std::string& name) {
  return static_cast<int>(Events(lines, name).size());
}

nlohmann::json TraceReader::Last(const std::string& lines, const std::string& name) {
  std::vector<nlohmann::json> events = Events(lines, name);
  return events.empty() ? nlohmann::json() : events.back();
}

std::string TraceReader::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << path;
    return "";
  }
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}
