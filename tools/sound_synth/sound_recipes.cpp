#include "sound_recipes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace SoundRecipes {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(kSampleRate);

// A fixed-seed noise source, so every build writes the same files.
class Noise {
 public:
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  uint32_t state_ = 0x2545F491u;
};

std::vector<float> Silence(float seconds) {
  return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f);
}

float Seconds(size_t i) { return static_cast<float>(i) / kRate; }

// Exponential decay with a short linear attack, which keeps the start free of clicks.
float Envelope(float t, float attack, float decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A bell-like tone: a sine with an inharmonic partial that fades faster.
void AddBell(std::vector<float>& out, float start, float frequency, float decay, float gain) {
  const size_t from = static_cast<size_t>(start * kRate);
  for (size_t i = from; i < out.size(); ++i) {
    const float t = Seconds(i - from);
    const float body = std::sin(2.0f * kPi * frequency * t);
    const float shimmer = 0.35f * std::sin(2.0f * kPi * frequency * 2.76f * t) * std::exp(-t / (decay * 0.3f));
    out[i] += gain * (body + shimmer) * Envelope(t, 0.002f, decay);
  }
}

// A soft triangle note for the jingles, with a gentle vibrato.
void AddNote(std::vector<float>& out, float start, float length, float frequency, float gain) {
  const size_t from = static_cast<size_t>(start * kRate);
  const size_t to = std::min(out.size(), from + static_cast<size_t>(length * kRate));
  float phase = 0.0f;
  for (size_t i = from; i < to; ++i) {
    const float t = Seconds(i - from);
    phase += frequency * (1.0f + 0.004f * std::sin(2.0f * kPi * 5.5f * t)) / kRate;
    const float triangle = 4.0f * std::fabs(phase - std::floor(phase + 0.5f)) - 1.0f;
    const float fadeOut = std::min(1.0f, (length - t) / 0.04f);
    out[i] += gain * triangle * Envelope(t, 0.005f, length * 0.6f) * fadeOut;
  }
}

void Normalise(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  if (loudest <= 0.0f) return;
  for (float& s : samples) s *= peak / loudest;
}

// A die on wood: a noisy knock over a short low thump.
std::vector<float> DiceHit() {
  auto out = Silence(0.12f);
  Noise noise;
  float low = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    low += 0.25f * (noise.Next() - low);
    out[i] = low * Envelope(t, 0.001f, 0.012f) + 0.6f * std::sin(2.0f * kPi * 190.0f * t) * Envelope(t, 0.001f, 0.03f) +
             0.25f * std::sin(2.0f * kPi * 860.0f * t) * Envelope(t, 0.001f, 0.008f);
  }
  Normalise(out, 0.8f);
  return out;
}

// A barrel's shot: a quick falling chirp with a puff of air.
std::vector<float> Shot() {
  auto out = Silence(0.13f);
  Noise noise;
  float phase = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    const float frequency = 500.0f + 1000.0f * std::exp(-t / 0.03f);
    phase += frequency / kRate;
    const float tone = std::sin(2.0f * kPi * phase) + 0.3f * std::sin(4.0f * kPi * phase);
    out[i] = tone * Envelope(t, 0.002f, 0.035f) + 0.3f * noise.Next() * Envelope(t, 0.001f, 0.01f);
  }
  Normalise(out, 0.55f);
  return out;
}

// A cube changing hands: a short rising blip.
std::vector<float> CubeTaken() {
  auto out = Silence(0.09f);
  float phase = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    phase += (880.0f + 5000.0f * t) / kRate;
    out[i] = std::sin(2.0f * kPi * phase) * Envelope(t, 0.003f, 0.025f);
  }
  Normalise(out, 0.45f);
  return out;
}

// A cannon breaking: a low boom under a burst of rumbling noise.
std::vector<float> CannonBreak() {
  auto out = Silence(0.75f);
  Noise noise;
  float low = 0.0f, lower = 0.0f, phase = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    low += 0.12f * (noise.Next() - low);
    lower += 0.12f * (low - lower);
    phase += (35.0f + 45.0f * std::exp(-t / 0.12f)) / kRate;
    out[i] = 2.5f * lower * Envelope(t, 0.002f, 0.18f) + 0.8f * std::sin(2.0f * kPi * phase) * Envelope(t, 0.004f, 0.25f);
  }
  Normalise(out, 0.9f);
  return out;
}

// A won level: a bright major arpeggio up to the octave.
std::vector<float> Win() {
  auto out = Silence(0.95f);
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  for (int k = 0; k < 4; ++k) AddNote(out, 0.11f * k, k == 3 ? 0.6f : 0.2f, notes[k], 1.0f);
  Normalise(out, 0.7f);
  return out;
}

// A lost level: a slow minor fall.
std::vector<float> Lose() {
  auto out = Silence(1.0f);
  const float notes[] = {392.0f, 311.13f, 261.63f};
  for (int k = 0; k < 3; ++k) AddNote(out, 0.2f * k, k == 2 ? 0.6f : 0.28f, notes[k], 1.0f);
  Normalise(out, 0.65f);
  return out;
}

// A button press: a dry tick.
std::vector<float> Button() {
  auto out = Silence(0.05f);
  Noise noise;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    out[i] = std::sin(2.0f * kPi * 1700.0f * t) * Envelope(t, 0.0008f, 0.007f) + 0.2f * noise.Next() * Envelope(t, 0.0005f, 0.002f);
  }
  Normalise(out, 0.5f);
  return out;
}

// Coins arriving: two bright bell pings, the second higher.
std::vector<float> Coins() {
  auto out = Silence(0.4f);
  AddBell(out, 0.0f, 987.77f, 0.09f, 0.8f);
  AddBell(out, 0.07f, 1318.5f, 0.12f, 1.0f);
  Normalise(out, 0.6f);
  return out;
}

// A block set down on the picture: a soft, low wooden tock.
std::vector<float> Place() {
  auto out = Silence(0.08f);
  Noise noise;
  float low = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    low += 0.15f * (noise.Next() - low);
    out[i] = std::sin(2.0f * kPi * 320.0f * t) * Envelope(t, 0.001f, 0.018f) + 0.5f * low * Envelope(t, 0.001f, 0.006f);
  }
  Normalise(out, 0.4f);
  return out;
}

// Something new is yours (a look, a turret, the gift, a booster): a quick sparkle of bells.
std::vector<float> Unlock() {
  auto out = Silence(0.6f);
  const float notes[] = {783.99f, 1046.5f, 1318.5f, 1567.98f};
  for (int k = 0; k < 4; ++k) AddBell(out, 0.06f * k, notes[k], k == 3 ? 0.2f : 0.08f, k == 3 ? 1.0f : 0.7f);
  Normalise(out, 0.6f);
  return out;
}

void PutLittleEndian(std::ofstream& f, uint32_t value, int bytes) {
  for (int b = 0; b < bytes; ++b) f.put(static_cast<char>((value >> (8 * b)) & 0xFF));
}
}  // namespace

std::vector<float> Synthesise(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::DiceHit: return DiceHit();
    case SoundEffect::Shot: return Shot();
    case SoundEffect::CubeTaken: return CubeTaken();
    case SoundEffect::CannonBreak: return CannonBreak();
    case SoundEffect::Win: return Win();
    case SoundEffect::Lose: return Lose();
    case SoundEffect::Button: return Button();
    case SoundEffect::Coins: return Coins();
    case SoundEffect::Place: return Place();
    case SoundEffect::Unlock: return Unlock();
    case SoundEffect::Count: break;
  }
  return {};
}

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string& error) {
  std::ofstream f(path, std::ios::binary);
  if (!f) {
    error = path + ": cannot write the file (check the folder exists and is writable)";
    return false;
  }
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  f.write("RIFF", 4);
  PutLittleEndian(f, 36 + dataBytes, 4);
  f.write("WAVEfmt ", 8);
  PutLittleEndian(f, 16, 4);  // size of the format block
  PutLittleEndian(f, 1, 2);   // PCM
  PutLittleEndian(f, 1, 2);   // mono
  PutLittleEndian(f, static_cast<uint32_t>(sampleRate), 4);
  PutLittleEndian(f, static_cast<uint32_t>(sampleRate * 2), 4);
  PutLittleEndian(f, 2, 2);   // bytes a frame
  PutLittleEndian(f, 16, 2);  // bits a sample
  f.write("data", 4);
  PutLittleEndian(f, dataBytes, 4);
  for (float s : samples) {
    const auto value = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    PutLittleEndian(f, static_cast<uint16_t>(value), 2);
  }
  if (!f) {
    error = path + ": writing failed (is the disk full?)";
    return false;
  }
  return true;
}
}  // namespace SoundRecipes
