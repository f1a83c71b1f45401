#include <gtest/gtest.h>

#include <string>

#include "game/game_manager.hpp"
#include "meta/audio_manager.hpp"
#include "meta/stored_keys.hpp"
#include "meta/vibration_manager.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/services/haptics.hpp"
#include "support/game_fixture.hpp"
#include "support/trace_reader.hpp"

class AudioVibrationTest : public GameSceneTest {
 protected:
  // A restart: the scene is built again over the same store.
  void Restart() {
    engine.UnloadScene();
    Build();
    engine.Step();
  }
};

TEST_F(AudioVibrationTest, NewPlayerStartsWithSoundAndVibrationOnAndStoresBoth) {
  Build();
  engine.Step();
  EXPECT_TRUE(AudioManager::Instance->isAudio);
  EXPECT_TRUE(VibrationManager::Instance->canVibration);
  EXPECT_EQ(Keys::audio.Get(), 1);
  EXPECT_EQ(Keys::vibration.Get(), 1);
  EXPECT_EQ(Keys::f_audio.Get(), 1);
  EXPECT_EQ(Keys::f_vibration.Get(), 1);
  EXPECT_FALSE(AudioService::muted());

  // A second start does not flip the switches again.
  Restart();
  EXPECT_TRUE(AudioManager::Instance->isAudio);
  EXPECT_TRUE(VibrationManager::Instance->canVibration);
}

TEST_F(AudioVibrationTest, SwitchesTurnedOffStayOffAfterARestart) {
  Build();
  engine.Step();
  AudioManager::Instance->SetAudio();
  VibrationManager::Instance->SetVibration();
  EXPECT_TRUE(AudioService::muted());

  Restart();
  EXPECT_FALSE(AudioManager::Instance->isAudio);
  EXPECT_FALSE(VibrationManager::Instance->canVibration);
  EXPECT_EQ(Keys::audio.Get(), 0);
  EXPECT_EQ(Keys::vibration.Get(), 0);
  EXPECT_TRUE(AudioService::muted());

  // Dice and shot hits ask for a vibration; with the switch off none happens.
  Trace::TakeCaptured();
  const int before = Haptics::pulses;
  GameManager::Instance->OnVibration();
  engine.RunFor(0.5f);
  GameManager::Instance->OnVibration();
  EXPECT_EQ(Haptics::pulses, before);
  EXPECT_EQ(TraceReader::Count(Trace::TakeCaptured(), "haptic"), 0);

  // Turned on again, sound is unmuted at once.
  AudioManager::Instance->SetAudio();
  EXPECT_FALSE(AudioService::muted());
}

TEST_F(AudioVibrationTest, HitsWithinTheCoolDownGiveOneVibration) {
  Build();
  engine.Step();
  Trace::TakeCaptured();
  const int before = Haptics::pulses;
  GameManager::Instance->OnVibration();
  engine.RunFor(0.1f);
  GameManager::Instance->OnVibration();  // 0.1 s later: dropped, not queued
  EXPECT_EQ(Haptics::pulses, before + 1);
  engine.RunFor(0.15f);
  GameManager::Instance->OnVibration();  // past the 0.2 s lock
  EXPECT_EQ(Haptics::pulses, before + 2);
  EXPECT_EQ(TraceReader::Count(Trace::TakeCaptured(), "haptic"), 2);
}
