#pragma once
#include <array>
#include <string>

#include "platform/audio/sound_effect.hpp"

/// The game's sound: short effects mixed by SDL2_mixer. Until Open succeeds (headless runs never
/// open it, and a machine without an audio device cannot) every Play is silent and harmless.
///
/// Each effect has a few voices of its own and starts at most one new voice a frame, so a
/// volley of thirty shots in one frame is one shot sound, and a long burst never more than its
/// voices at once.
class AudioService {
 public:
  struct Stats {
    std::array<int, kSoundEffectCount> requested{};  ///< Play calls, muted or not.
    std::array<int, kSoundEffectCount> started{};    ///< Voices actually started.
  };

  /// Opens the audio device and loads every effect from folder (name.wav). With no device it
  /// says so once on stderr and returns false: the game then plays silent. A missing or broken
  /// file is named on stderr and only that effect stays silent.
  static bool Open(const std::string& folder);
  /// Stops every voice and gives the device back.
  static void Close();
  static bool isOpen();

  /// Starts an effect at a volume of 0..1 (scaled by the effect's own level), unless muted,
  /// all its voices are busy, or it already started this frame.
  static void Play(SoundEffect effect, float volume = 1.0f);
  /// Muting also silences what is playing.
  static void SetMuted(bool muted);
  static bool muted();

  /// Voices an effect may sound at once.
  static int VoiceLimit(SoundEffect effect);
  /// Voices of an effect sounding now (0 when closed).
  static int PlayingVoices(SoundEffect effect);
  static const Stats& stats();
  static void ResetStats();
};
