// A compiled challenge picture as the challenge level reads it at start.
#include <string>

#include "fuzz_support.hpp"
#include "modes/challenge/level_data.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto picture = LevelData::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!picture) {
    if (error.empty()) __builtin_trap();  // a refused record always says why
    return 0;
  }
  // What the level is handed has one colour per cube.
  if (picture->posArray.empty() || picture->posArray.size() != picture->colorArray.size()) __builtin_trap();
  return 0;
}
