/*
 * Scales both channels of each stereo frame by one running gain, which carries over from one
 * Process call to the next.
 */
#include "platform/audio/peak_limiter.hpp"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kReleaseSeconds = 0.25f;
}

PeakLimiter::PeakLimiter(int sampleRate)
    : release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))))) {}

void PeakLimiter::Process(float* samples, int frames) {
  for (int i = 0; i < frames; ++i) {
    float& left = samples[2 * i];
    float& right = samples[2 * i + 1];
    gain_ += (1.0f - gain_) * release_;
    const float peak = std::max(std::fabs(left), std::fabs(right)) * gain_;
    // A peak of 1.9 at gain 1 halves the gain, so that same frame leaves at 0.95.
    if (peak > kCeiling) gain_ *= kCeiling / peak;
    left *= gain_;
    right *= gain_;
  }
}
