/*
 * Feeds generated stereo tones through the peak limiter and checks both the samples it rewrites in
 * place and the gain it ends on. The first test builds a fresh limiter for each amplitude, because
 * gain carries over between calls; the recovery test relies on that by passing a loud block and
 * two quiet ones through the same limiter.
 */
#include "platform/audio/peak_limiter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr int kRate = 44100;

std::vector<float> Tone(float amplitude, int frames) {
  std::vector<float> s(static_cast<size_t>(2 * frames));
  for (int i = 0; i < frames; ++i) {
    const float v = amplitude * std::sin(static_cast<float>(i) * 0.07f);
    s[static_cast<size_t>(2 * i)] = v;
    // The second sample of each frame is the first negated, so both channels reach the same peak
    // and a sum of the two would read as silence.
    s[static_cast<size_t>(2 * i + 1)] = -v;
  }
  return s;
}

float Peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}
}  // namespace

TEST(PeakLimiterTest, AMixWithinTheCeilingPassesUntouchedAndALouderOneIsHeldAtIt) {
  struct Case {
    float amplitude;
    bool limited;
  } cases[] = {{0.5f, false}, {PeakLimiter::kCeiling, false}, {PeakLimiter::kCeiling * 1.01f, true}, {4.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amplitude);
    PeakLimiter limiter(kRate);
    std::vector<float> mix = Tone(c.amplitude, kRate / 10);
    const std::vector<float> before = mix;
    limiter.Process(mix.data(), kRate / 10);
    EXPECT_LE(Peak(mix), PeakLimiter::kCeiling * 1.0001f);
    if (c.limited) {
      EXPECT_LT(limiter.gain(), 1.0f);
    } else {
      EXPECT_EQ(mix, before);
    }
  }
}

TEST(PeakLimiterTest, AfterALoudMomentTheGainComesBackWithinASecond) {
  PeakLimiter limiter(kRate);
  std::vector<float> burst = Tone(3.0f, kRate / 20);
  limiter.Process(burst.data(), kRate / 20);
  const float held = limiter.gain();
  // A gain of 0.4 would still let a peak of 3 out at 1.2, so the held gain has to be lower.
  EXPECT_LT(held, 0.4f);
  std::vector<float> quiet = Tone(0.1f, kRate / 10);
  limiter.Process(quiet.data(), kRate / 10);
  EXPECT_GT(limiter.gain(), held) << "it recovers gradually";
  EXPECT_LT(limiter.gain(), 0.9f) << "not at once: that would pump";
  std::vector<float> rest = Tone(0.1f, kRate);
  limiter.Process(rest.data(), kRate);
  EXPECT_GT(limiter.gain(), 0.99f);
}
