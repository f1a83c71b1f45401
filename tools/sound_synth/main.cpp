// Writes the game's sound effects as WAV files: sound_synth --out DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "sound_recipes.hpp"

int main(int argc, char** argv) {
  if (argc != 3 || std::string(argv[1]) != "--out") {
    std::fprintf(stderr, "usage: sound_synth --out DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "sound_synth: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  // Effects are visited by number, so their values must run from 0 without gaps. One that
  // Synthesise has no case for yields no samples, and its WAV is written with a header alone.
  for (size_t i = 0; i < kSoundEffectCount; ++i) {
    const auto effect = static_cast<SoundEffect>(i);
    std::string error;
    const std::string path = (out / (std::string(SoundEffectName(effect)) + ".wav")).string();
    // The first failure ends the run; files already written stay.
    if (!SoundRecipes::WriteWav(path, SoundRecipes::Synthesise(effect), SoundRecipes::kSampleRate, error)) {
      std::fprintf(stderr, "sound_synth: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
