// The configuration files: the same bytes as the designers' switch defaults
// (config/game_switches.json) and as the simulated publisher's configuration (publisher.json).
#include <cstdlib>

#include "fuzz_support.hpp"
#include "game/game_switches.hpp"
#include "platform/services/simulated_publisher.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  setenv("CUBEFRONT_CONTENT_DIR", fuzz::ScratchDir().c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = fuzz::ScratchDir() / "config" / "game_switches.json";
  fuzz::WriteFile(file, data, size);
  for (const auto& [name, value] : GameSwitches::LoadDefaults()) {
    std::string error;
    if (!GameSwitches::Validate(name, value, error)) __builtin_trap();  // only valid switches are handed on
  }
  SimulatedPublisher publisher;
  publisher.LoadConfig(file.string());
  if (!(publisher.readyDelay >= 0.0f && publisher.readyDelay <= SimulatedPublisher::kMaxReadyDelay)) __builtin_trap();
  for (const char* key : {"InterstitialsTimer", "InterstitialsLevels", "gameplay", "gameplay2"})
    publisher.GetRemoteConfigInt(key, 0);
  return 0;
}
