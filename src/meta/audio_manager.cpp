#include "meta/audio_manager.hpp"

#include "meta/stored_keys.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/ui/image.hpp"

void AudioManager::Awake() {
  Instance = this;
  if (Keys::f_audio.Get() == 0) {
    SetAudio();
    Keys::f_audio.Set(1);
  }
}

void AudioManager::Start() {
  isAudio = Keys::audio.Get() != 0;
  ShowState();
}

void AudioManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AudioManager::SetAudio() {
  isAudio = !isAudio;
  Keys::audio.Set(isAudio ? 1 : 0);
  ShowState();
}

void AudioManager::ShowState() {
  // The Part leaves muting open; a switch that leaves the sounds playing would be a fault.
  AudioService::SetMuted(!isAudio);
  if (audioBtn) audioBtn->sprite = isAudio ? audioSpr : notaudioSpr;
}
