#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/render_tier.hpp"

/// A value written to the store before start: --set-pref KEY=VALUE (i:, f:, s: prefixes).
struct PrefAssignment {
  enum class Type { Int, Float, String };
  std::string key;
  Type type = Type::Int;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

/// The parsed command line of the game.
struct CommandLine {
  bool headless = false;
  bool autoplay = false;
  bool dev = false;
  bool verbose = false;
  bool help = false;
  bool version = false;
  bool stats = false;
  RenderTierRequest renderTier = RenderTierRequest::Auto;
  std::optional<unsigned long long> seed;
  std::optional<long> frames;
  std::optional<int> levels;
  /// --clock: the local clock's reading at start.
  std::optional<int64_t> clockStart;
  std::string dataDir;
  std::string tracePath;
  std::string dumpStatePath;
  std::string screenshotPath;
  std::vector<PrefAssignment> prefs;
  std::vector<std::pair<std::string, std::string>> switches;  // --set NAME=VALUE
  std::vector<std::string> ads;  // --ads [KIND=]MODE, in order

  /// Parses argv; on a bad argument returns nullopt and fills error.
  static std::optional<CommandLine> Parse(int argc, const char* const* argv, std::string& error);
  static std::string Usage();
};
