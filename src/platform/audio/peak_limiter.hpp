#pragma once

/// Keeps the mixed stereo stream inside full scale. The mixer adds voices without limit, and a
/// big volley's shots, impacts and jingles together went past full scale and crackled. The gain
/// drops at once to what the loudest sample of a frame allows and comes back over about a
/// quarter of a second, so a loud moment gets a little quieter instead.
class PeakLimiter {
 public:
  /// The loudest a sample may be after the limiter.
  static constexpr float kCeiling = 0.95f;

  explicit PeakLimiter(int sampleRate);
  /// Limits frames of interleaved stereo samples in place.
  void Process(float* samples, int frames);
  float gain() const { return gain_; }

 private:
  float gain_ = 1.0f;
  /// Share of the way back to full gain made each frame.
  float release_;
};
