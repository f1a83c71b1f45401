#pragma once
#include <string>
#include <vector>

#include "platform/audio/sound_effect.hpp"

/// The recipes of the game's sounds: every effect is computed here from sine waves, a few
/// partials and filtered noise, so no sound comes from anywhere but this file.
namespace SoundRecipes {
inline constexpr int kSampleRate = 44100;

/// The effect as mono samples in -1..1 at kSampleRate, its peak normalised to the effect's level.
std::vector<float> Synthesise(SoundEffect effect);

/// Writes mono samples as a 16-bit PCM WAV file; false with error set when it cannot.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string& error);
}  // namespace SoundRecipes
