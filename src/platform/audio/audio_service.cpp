#include "platform/audio/audio_service.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <optional>

#include "platform/audio/peak_limiter.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace {
// Voices of each effect, in SoundEffect order. Impacts and shots overlap a little; the
// jingles never do.
constexpr std::array<int, kSoundEffectCount> kVoices = {3, 4, 4, 2, 1, 1, 2, 3, 3, 1};
constexpr int kSampleRate = 44100;

struct State {
  bool open = false;
  bool muted = false;
  bool toldNoDevice = false;
  std::array<Mix_Chunk*, kSoundEffectCount> chunks{};
  std::array<int, kSoundEffectCount> firstChannel{};
  std::array<int64_t, kSoundEffectCount> lastStartFrame{};
  AudioService::Stats stats;
  /// Runs on the audio thread only, between Open and Close.
  std::optional<PeakLimiter> limiter;
};

// Built on the first call, so it is ready whenever it is first needed.
State& S() {
  static State state;
  return state;
}

size_t Index(SoundEffect e) { return static_cast<size_t>(e); }

// The mix is in floats, which the mixer adds without clipping, so the limiter sees every peak.
void LimitMix(void* limiter, Uint8* stream, int bytes) {
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  static_cast<PeakLimiter*>(limiter)->Process(reinterpret_cast<float*>(stream), frames);
}

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card, alsa-lib prints eight lines of its own while SDL looks for
// a device, before the one line below that says what it means for the game. SDL loads alsa-lib
// itself; loading it first lets its printer be switched off. The handle is kept, so the library
// SDL finds is this one.
void QuietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaMessage);
}
}  // namespace

bool AudioService::Open(const std::string& folder) {
  State& s = S();
  if (s.open) return true;
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kSampleRate, AUDIO_F32SYS, 2, 1024) != 0) {
    if (!s.toldNoDevice) {
      Log::Warning(std::string("no audio device (") + SDL_GetError() + "); the game plays without sound");
      s.toldNoDevice = true;
    }
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int rate = 0, outputs = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &outputs) == 1 && format == AUDIO_F32SYS && outputs == 2) {
    s.limiter.emplace(rate);
    Mix_SetPostMix(&LimitMix, &*s.limiter);
  }
  int channels = 0;
  for (int v : kVoices) channels += v;
  Mix_AllocateChannels(channels);
  int next = 0;
  for (size_t i = 0; i < kSoundEffectCount; ++i) {
    s.firstChannel[i] = next;
    Mix_GroupChannels(next, next + kVoices[i] - 1, static_cast<int>(i));
    next += kVoices[i];
    s.lastStartFrame[i] = -1;
    const std::string path = folder + "/" + SoundEffectName(static_cast<SoundEffect>(i)) + ".wav";
    s.chunks[i] = Mix_LoadWAV(path.c_str());
    if (!s.chunks[i])
      Log::Warning(path + ": cannot load the sound (" + Mix_GetError() + "); rebuild to make it again");
  }
  s.open = true;
  return true;
}

void AudioService::Close() {
  State& s = S();
  if (!s.open) return;
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  for (Mix_Chunk*& c : s.chunks) {
    if (c) Mix_FreeChunk(c);
    c = nullptr;
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.limiter.reset();
  s.open = false;
}

bool AudioService::isOpen() { return S().open; }

void AudioService::Play(SoundEffect effect, float volume) {
  State& s = S();
  const size_t i = Index(effect);
  // Counted before the checks, so dropped requests show in the statistics too.
  s.stats.requested[i] += 1;
  if (!s.open || s.muted || !s.chunks[i]) return;
  if (s.lastStartFrame[i] == Time::frameCount) return;
  const int channel = Mix_GroupAvailable(static_cast<int>(i));
  // With all voices of the group busy the new sound is dropped; none that is playing gets cut off.
  if (channel < 0) return;
  // A channel keeps its last volume, so it is set for each start; 0.5 gives 64 of 128.
  Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  if (Mix_PlayChannel(channel, s.chunks[i], 0) < 0) return;
  // Recorded after a successful start, so a failed one does not block another try in the same
  // frame.
  s.lastStartFrame[i] = Time::frameCount;
  s.stats.started[i] += 1;
}

void AudioService::SetMuted(bool muted) {
  State& s = S();
  s.muted = muted;
  if (muted && s.open) Mix_HaltChannel(-1);
}

bool AudioService::muted() { return S().muted; }

int AudioService::VoiceLimit(SoundEffect effect) { return kVoices[Index(effect)]; }

int AudioService::PlayingVoices(SoundEffect effect) {
  State& s = S();
  if (!s.open) return 0;
  const size_t i = Index(effect);
  int playing = 0;
  for (int c = s.firstChannel[i]; c < s.firstChannel[i] + kVoices[i]; ++c) playing += Mix_Playing(c) ? 1 : 0;
  return playing;
}

const AudioService::Stats& AudioService::stats() { return S().stats; }

void AudioService::ResetStats() { S().stats = Stats{}; }
