#pragma once
#include <cstdint>
#include "platform/core/math.hpp"

/// The game's one seeded generator (xoshiro128**): the same seed gives the same run.
class Random {
 public:
  /// Reseeds the generator; every draw after it is fixed by the seed.
  static void InitState(uint64_t seed);
  /// Uniform integer in [a, b], both ends included (a and b may come in either order).
  static int RangeInclusive(int a, int b);
  /// Uniform integer in [a, b) like the original engine's integer Range; a when b <= a.
  static int RangeExclusive(int a, int b);
  /// Uniform float in [a, b].
  static float Range(float a, float b);
  /// Uniform float in [0, 1].
  static float value();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  /// A uniformly random rotation.
  static Quaternion rotation();
  /// Raw 32 random bits (for hashing and tests).
  static uint32_t NextUInt();
  /// Current internal state, for state hashes.
  static uint64_t StateHash();

 private:
  static inline uint32_t s_[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};
};
