#pragma once
#include <string>
#include <utility>
#include <vector>

/// What the command line asks of the game scene.
struct GameSetup {
  bool headless = true;
  bool autoplay = false;
  bool dev = false;
  /// --set NAME=VALUE switches, applied at start and again after the remote configuration.
  std::vector<std::pair<std::string, std::string>> switches;
  /// --ads [KIND=]MODE overrides of content/config/ads.json, in order.
  std::vector<std::string> ads;
};
