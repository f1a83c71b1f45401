#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

class SettingGame;
class GameManager;

/// Named switches that designers and the command line set: every bool and number of
/// SettingGame, and GameManager's timerType ("noTimer", "_60s", "_45s", "_5s").
class GameSwitches {
 public:
  using List = std::vector<std::pair<std::string, std::string>>;

  /// Checks a NAME=VALUE pair without applying it; false with a message when it is not valid.
  static bool Validate(const std::string& name, const std::string& value, std::string& error);
  /// Applies one switch to whichever of the two exists.
  static bool Apply(const std::string& name, const std::string& value, SettingGame* settings,
                    GameManager* manager, std::string& error);
  /// Applies a list, logging (and skipping) any entry that is not valid.
  static void ApplyAll(const List& switches, SettingGame* settings, GameManager* manager);
  /// The designers' defaults from content/config/game_switches.json (an object of NAME: value);
  /// a missing or broken file is reported and the built-in defaults stay.
  static List LoadDefaults();
  /// The command line's switches, kept so they can be applied again after the remote
  /// configuration arrives.
  static inline List commandLine;
};
