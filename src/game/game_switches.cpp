/*
 * Turns switch names and value texts into field writes on SettingGame and GameManager. One table
 * pairs each name with a setter and a description of the values it takes. Apply looks the name up
 * and runs the setter; Validate runs the same setter with null targets, so both accept exactly the
 * same input. LoadDefaults reads the JSON file into a list of texts that passed Validate, and
 * ApplyAll writes such a list to the live objects, going on past entries that fail.
 */
#include "game/game_switches.hpp"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>

#include "game/game_manager.hpp"
#include "game/setting_game.hpp"
#include "platform/assets/content.hpp"
#include "platform/core/log.hpp"

namespace {
// The spelling must match exactly, so "True" or "yes" is refused. out is written only on success.
bool ParseBool(const std::string& v, bool& out) {
  if (v == "true" || v == "1" || v == "on") return out = true, true;
  if (v == "false" || v == "0" || v == "off") return out = false, true;
  return false;
}

bool ParseInt(const std::string& v, int& out) {
  // strtol would read an empty text as 0 and leave end on the terminator, so without this test it
  // would pass as a valid 0.
  if (v.empty()) return false;
  // strtol sets errno when the number overflows a long but never clears it, so an older error
  // would otherwise count against this value.
  errno = 0;
  char* end = nullptr;
  long n = std::strtol(v.c_str(), &end, 10);
  // *end is the first character not read: "7x" stops at the x and fails, while "-7" is read to its
  // end. The limits, both included, also make the cast to int lossless where long is wider.
  if (errno || *end || n < -1000000 || n > 1000000) return false;
  out = static_cast<int>(n);
  return true;
}

using Setter = std::function<bool(const std::string&, SettingGame*, GameManager*)>;

// Captures which member to write, not an object, so a setter works on whatever target it is given.
// The text is parsed before the target is looked at, so a null target still tells whether the
// value is valid.
Setter BoolField(bool SettingGame::*field) {
  return [field](const std::string& v, SettingGame* s, GameManager*) {
    bool b;
    if (!ParseBool(v, b)) return false;
    if (s) s->*field = b;
    return true;
  };
}

Setter IntField(int SettingGame::*field) {
  return [field](const std::string& v, SettingGame* s, GameManager*) {
    int n;
    if (!ParseInt(v, n)) return false;
    if (s) s->*field = n;
    return true;
  };
}

const std::map<std::string, std::pair<Setter, const char*>>& Table() {
  // Built on the first call and shared by later ones. A new switch needs only an entry here to be
  // known to Apply, Validate and LoadDefaults.
  static const std::map<std::string, std::pair<Setter, const char*>> table = {
      {"isTrajectory3D", {BoolField(&SettingGame::isTrajectory3D), "true or false"}},
      {"isRemoveAdsAFk20s", {BoolField(&SettingGame::isRemoveAdsAFk20s), "true or false"}},
      {"isEasyLevelBonus", {BoolField(&SettingGame::isEasyLevelBonus), "true or false"}},
      {"isChallengeLevel", {BoolField(&SettingGame::isChallengeLevel), "true or false"}},
      {"isPixelHiddenLevel", {BoolField(&SettingGame::isPixelHiddenLevel), "true or false"}},
      {"isRemove4LevelBasic", {BoolField(&SettingGame::isRemove4LevelBasic), "true or false"}},
      {"isTestChallengeLevel", {BoolField(&SettingGame::isTestChallengeLevel), "true or false"}},
      {"isActiveVibration", {BoolField(&SettingGame::isActiveVibration), "true or false"}},
      {"isNewControl", {BoolField(&SettingGame::isNewControl), "true or false"}},
      {"isCubeHealth", {BoolField(&SettingGame::isCubeHealth), "true or false"}},
      {"isDisableBoosterItem", {BoolField(&SettingGame::isDisableBoosterItem), "true or false"}},
      {"Same_Number_YellowPlayer", {IntField(&SettingGame::Same_Number_YellowPlayer), "a whole number"}},
      {"Same_Number_BluePlayer", {IntField(&SettingGame::Same_Number_BluePlayer), "a whole number"}},
      {"Same_Number_RedPlayer", {IntField(&SettingGame::Same_Number_RedPlayer), "a whole number"}},
      {"Same_Number_GreenPlayer", {IntField(&SettingGame::Same_Number_GreenPlayer), "a whole number"}},
      {"faceDice",
       {[](const std::string& v, SettingGame* s, GameManager*) {
          SettingGame::FaceDice f;
          if (v == "Default_Number" || v == "0") f = SettingGame::FaceDice::Default_Number;
          else if (v == "Same_Number" || v == "1") f = SettingGame::FaceDice::Same_Number;
          else return false;
          if (s) s->faceDice = f;
          return true;
        },
        "Default_Number or Same_Number"}},
      {"timerType",
       {[](const std::string& v, SettingGame*, GameManager* m) {
          // The digits are the enum's values, not seconds: "3" chooses _5s, and "60" is refused.
          GameManager::TimerType t;
          if (v == "noTimer" || v == "0") t = GameManager::TimerType::noTimer;
          else if (v == "_60s" || v == "1") t = GameManager::TimerType::_60s;
          else if (v == "_45s" || v == "2") t = GameManager::TimerType::_45s;
          else if (v == "_5s" || v == "3") t = GameManager::TimerType::_5s;
          else return false;
          if (m) m->timerType = t;
          return true;
        },
        "noTimer, _60s, _45s or _5s"}},
  };
  return table;
}
}  // namespace

bool GameSwitches::Validate(const std::string& name, const std::string& value, std::string& error) {
  return Apply(name, value, nullptr, nullptr, error);
}

// True means that the name and value are valid, not that something was stored: a switch whose
// target is null is accepted and dropped. error is written only on failure.
bool GameSwitches::Apply(const std::string& name, const std::string& value, SettingGame* settings,
                         GameManager* manager, std::string& error) {
  auto it = Table().find(name);
  if (it == Table().end()) {
    error = "unknown switch \"" + name + "\"";
    return false;
  }
  if (!it->second.first(value, settings, manager)) {
    error = "switch " + name + " expects " + it->second.second + ", got \"" + value + "\"";
    return false;
  }
  return true;
}

void GameSwitches::ApplyAll(const List& switches, SettingGame* settings, GameManager* manager) {
  // Entries are applied in list order, so when a name occurs twice the later value wins.
  for (const auto& [name, value] : switches) {
    std::string error;
    if (!Apply(name, value, settings, manager, error)) Log::Warning(error);
  }
}

GameSwitches::List GameSwitches::LoadDefaults() {
  List out;
  std::string path = Content::Path("config/game_switches.json");
  std::string error;
  auto json = Content::ReadJson(path, error);
  if (!json) {
    Log::Warning(error + "; the built-in switch defaults stay");
    // An empty list gives ApplyAll nothing to write, which is how the fields keep their initial
    // values.
    return out;
  }
  if (!json->is_object()) {
    Log::Warning(path + ": expected an object of switch names and values; the built-in defaults stay");
    return out;
  }
  for (auto it = json->begin(); it != json->end(); ++it) {
    const auto& v = it.value();
    // Each value becomes text so that it meets the same parsers as any other switch. A JSON 1
    // given to a bool switch becomes "1" and counts as true; 2.5 fits none of the kinds below and
    // is skipped.
    std::string text;
    if (v.is_boolean()) text = v.get<bool>() ? "true" : "false";
    // Read at full width, so a number beyond int is refused by Validate rather than wrapped.
    else if (v.is_number_unsigned()) text = std::to_string(v.get<unsigned long long>());
    else if (v.is_number_integer()) text = std::to_string(v.get<long long>());
    else if (v.is_string()) text = v.get<std::string>();
    else {
      Log::Warning(path + ": switch " + it.key() + " has a value of the wrong kind; skipped");
      continue;
    }
    std::string err;
    if (!Validate(it.key(), text, err)) {
      Log::Warning(path + ": " + err + "; skipped");
      continue;
    }
    out.emplace_back(it.key(), text);
  }
  return out;
}
