#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/content.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "sound_recipes.hpp"

namespace {
// Runs with SDL's dummy audio driver (set by scripts/test and the CTest environment), which
// mixes into nothing but keeps real channels.
class AudioServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioService::SetMuted(false);
    AudioService::ResetStats();
    // The service starts an effect at most once a frame, so the tests move this counter by hand to
    // make room for another play.
    Time::frameCount = 1;
  }
  void TearDown() override {
    AudioService::Close();
    AudioService::SetMuted(false);
    Time::Reset();
  }
  static std::string SoundFolder() { return Content::GeneratedRoot() + "/sounds"; }
  static int Started(SoundEffect e) { return AudioService::stats().started[static_cast<size_t>(e)]; }
};
}  // namespace

TEST_F(AudioServiceTest, ManyShotsMakeNoWallOfNoise) {
  ASSERT_TRUE(AudioService::Open(SoundFolder()));
  // Thirty shots in one frame start one voice.
  for (int i = 0; i < 30; ++i) AudioService::Play(SoundEffect::Shot);
  EXPECT_EQ(Started(SoundEffect::Shot), 1);
  // A shot every frame fills the effect's voices and no more (a shot sounds for longer than
  // these frames take here).
  const int limit = AudioService::VoiceLimit(SoundEffect::Shot);
  for (int frame = 0; frame < 20; ++frame) {
    Time::frameCount += 1;
    AudioService::Play(SoundEffect::Shot);
  }
  // The shot on the first frame counts towards the limit, and later ones are dropped once the
  // voices are all in use.
  EXPECT_EQ(Started(SoundEffect::Shot), limit);
  EXPECT_LE(AudioService::PlayingVoices(SoundEffect::Shot), limit);
  // Other effects have voices of their own.
  AudioService::Play(SoundEffect::CubeTaken);
  EXPECT_EQ(Started(SoundEffect::CubeTaken), 1);
}

TEST_F(AudioServiceTest, MutingSilencesWhatPlaysAndWhatComes) {
  ASSERT_TRUE(AudioService::Open(SoundFolder()));
  AudioService::Play(SoundEffect::Win);
  EXPECT_EQ(AudioService::PlayingVoices(SoundEffect::Win), 1);
  AudioService::SetMuted(true);
  EXPECT_EQ(AudioService::PlayingVoices(SoundEffect::Win), 0);
  Time::frameCount += 1;
  AudioService::Play(SoundEffect::Win);
  EXPECT_EQ(Started(SoundEffect::Win), 1);
  // The muted play still counts as requested, which is why requests read 2 and starts 1.
  EXPECT_EQ(AudioService::stats().requested[static_cast<size_t>(SoundEffect::Win)], 2);
}

TEST_F(AudioServiceTest, NoDeviceIsSaidOnceAndPlaysSilent) {
  std::vector<std::string> warnings;
  auto previous = Log::SetSink([&](Log::Level level, std::string_view m) {
    if (level == Log::Level::Warning) warnings.emplace_back(m);
  });
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  // The value is copied because the pointer from getenv may no longer hold after setenv.
  const std::string saved = driver ? driver : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  EXPECT_FALSE(AudioService::Open(SoundFolder()));
  // The second attempt fails as well but must not warn again.
  EXPECT_FALSE(AudioService::Open(SoundFolder()));
  if (driver) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
  // The sink captures a local vector, so the old one has to be back before the test returns.
  Log::SetSink(previous);

  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("no audio device"), std::string::npos);
  AudioService::Play(SoundEffect::Shot);
  EXPECT_EQ(Started(SoundEffect::Shot), 0);
  EXPECT_FALSE(AudioService::isOpen());
}

// On a machine without a sound card, alsa-lib prints lines of its own while SDL looks for a
// device; the game's one warning says all a player needs. (Where ALSA finds a card, nothing is
// printed either way.)
TEST_F(AudioServiceTest, TheAlsaLibraryPrintsNothingOfItsOwn) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = driver ? driver : "";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  const std::string path = ::testing::TempDir() + "alsa_stderr.txt";
  std::fflush(stderr);
  const int kept = dup(2);
  ASSERT_GE(kept, 0);
  FILE* capture = std::fopen(path.c_str(), "w");
  ASSERT_NE(capture, nullptr);
  dup2(fileno(capture), 2);
  auto previous = Log::SetSink([](Log::Level, std::string_view) {});
  AudioService::Open(SoundFolder());
  Log::SetSink(previous);
  std::fflush(stderr);
  dup2(kept, 2);
  close(kept);
  std::fclose(capture);
  if (driver) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");

  std::ifstream in(path);
  std::stringstream printed;
  printed << in.rdbuf();
  EXPECT_EQ(printed.str().find("ALSA lib"), std::string::npos) << printed.str();
}

TEST_F(AudioServiceTest, AMissingSoundFileIsNamedAndOnlyThatEffectIsSilent) {
  std::vector<std::string> warnings;
  auto previous = Log::SetSink([&](Log::Level, std::string_view m) { warnings.emplace_back(m); });
  EXPECT_TRUE(AudioService::Open(CUBEFRONT_TEST_FIXTURES));
  Log::SetSink(previous);
  // The fixtures folder has none of the sound files, so there is one warning for each effect,
  // while Open still succeeds.
  ASSERT_EQ(warnings.size(), kSoundEffectCount);
  EXPECT_NE(warnings[0].find("dice_hit.wav"), std::string::npos);
  AudioService::Play(SoundEffect::Coins);
  EXPECT_EQ(Started(SoundEffect::Coins), 0);
}

TEST(SoundRecipesTest, EveryEffectIsShortAudibleAndFreeOfClicks) {
  for (size_t i = 0; i < kSoundEffectCount; ++i) {
    const auto effect = static_cast<SoundEffect>(i);
    SCOPED_TRACE(SoundEffectName(effect));
    const std::vector<float> s = SoundRecipes::Synthesise(effect);
    const float seconds = static_cast<float>(s.size()) / SoundRecipes::kSampleRate;
    EXPECT_GE(seconds, 0.04f);
    EXPECT_LE(seconds, 1.0f);
    float peak = 0.0f, tail = 0.0f;
    for (float v : s) peak = std::max(peak, std::abs(v));
    // The tail is the last fiftieth of the samples: 20 ms of a sound that lasts a second.
    for (size_t k = s.size() - s.size() / 50; k < s.size(); ++k) tail = std::max(tail, std::abs(s[k]));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 0.95f);
    EXPECT_LT(std::abs(s.front()), 0.05f);  // starts from silence
    EXPECT_LT(tail, 0.1f);                  // has died away by its end
  }
}
