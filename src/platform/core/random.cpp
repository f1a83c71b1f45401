/*
 * Generates repeatable random numbers from four shared 32-bit words. InitState spreads a seed over
 * them, NextUInt advances them, and the other draws take their bits from NextUInt, so the same
 * seed and the same sequence of calls give the same results.
 */
#include "platform/core/random.hpp"
#include <cmath>

namespace {
// k must lie in 1..31, since a shift by 32 is undefined; the calls here use 7 and 11.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t SplitMix(uint64_t& x) {
  // Advances the caller's x, so the two calls in InitState give different words.
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix(x), b = SplitMix(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would produce zeros for ever.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextUInt() {
  // This is xoshiro128**: the output comes from the state before the update, and the order of the
  // xor steps below is part of the algorithm.
  uint32_t result = Rotl(s_[1] * 5u, 7) * 9u;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

// Reads the state without advancing it.
uint64_t Random::StateHash() {
  return (static_cast<uint64_t>(s_[0]) << 32 | s_[1]) ^ (static_cast<uint64_t>(s_[2]) << 32 | s_[3]) * 31u;
}

int Random::RangeInclusive(int a, int b) {
  if (a > b) std::swap(a, b);
  // Computed in 64 bits because the full int range has 2^32 values, one more than 32 bits can
  // hold.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1u;
  // Rejection sampling keeps every value equally likely.
  uint64_t limit = (0x100000000ull / span) * span;
  uint64_t r;
  do {
    r = NextUInt();
  } while (r >= limit);
  return static_cast<int>(a + static_cast<int64_t>(r % span));
}

int Random::RangeExclusive(int a, int b) {
  // An empty range returns a without using a draw.
  if (b <= a) return a;
  return RangeInclusive(a, b - 1);
}

// Dividing by 2^32 - 1 makes both 0 and 1 possible.
float Random::value() { return static_cast<float>(NextUInt() / 4294967295.0); }

float Random::Range(float a, float b) { return a + (b - a) * value(); }

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 p(Range(-1, 1), Range(-1, 1), Range(-1, 1));
    // Points in the cube's corners are drawn again, so the number of draws per call varies.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 p = insideUnitSphere();
    float m = glm::length(p);
    // Points very near the centre are refused, as dividing by a tiny length would magnify
    // rounding.
    if (m > 1e-3f) return p / m;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1, 1), Range(-1, 1));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Quaternion Random::rotation() {
  // Shoemake's method for a uniform rotation.
  float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return Quat::Normalize(Quaternion(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}
