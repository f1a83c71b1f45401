// The game's command line: the input split at NUL bytes into arguments, parsed as main() does,
// with every --set switch checked.
#include <vector>

#include "app/command_line.hpp"
#include "fuzz_support.hpp"
#include "game/game_switches.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"cubefront"};
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty()) args.push_back(current);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::string error;
  auto cl = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), error);
  if (!cl) {
    if (error.empty()) __builtin_trap();  // a refused command line always says why
    return 0;
  }
  for (const auto& [name, value] : cl->switches) {
    std::string switchError;
    GameSwitches::Validate(name, value, switchError);
  }
  return 0;
}
