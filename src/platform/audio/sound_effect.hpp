#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

/// The short sounds the game plays. Each is a WAV file of our own, synthesised at build time
/// by tools/sound_synth under the name SoundEffectName gives.
enum class SoundEffect : uint8_t { DiceHit, Shot, CubeTaken, CannonBreak, Win, Lose, Button, Coins, Place, Unlock, Count };

inline constexpr size_t kSoundEffectCount = static_cast<size_t>(SoundEffect::Count);

/// File stem of an effect ("dice_hit" for dice_hit.wav).
inline const char* SoundEffectName(SoundEffect effect) {
  static constexpr std::array<const char*, kSoundEffectCount> names = {
      "dice_hit", "shot", "cube_taken", "cannon_break", "win", "lose", "button", "coins", "place", "unlock"};
  return names[static_cast<size_t>(effect)];
}
