// A challenge picture source as the challenge compiler reads it (content/challenge/*.json).
#include <string>

#include "fuzz_support.hpp"
#include "modes/challenge/challenge_source.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto picture = ChallengeSource::Compile(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!picture && error.empty()) __builtin_trap();  // a refused source always says why
  if (picture && picture->posArray.size() > ChallengeSource::kMaxCubes) __builtin_trap();
  return 0;
}
