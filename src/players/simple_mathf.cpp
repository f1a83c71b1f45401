/*
 * Draws distinct random integers by rejection and averages lists of numbers or vectors.
 */
#include "players/simple_mathf.hpp"

#include <algorithm>

#include "platform/core/random.hpp"

std::vector<int> SimpleMathf::RandomIntArray(int lenght) { return RandomIntArray(lenght, lenght); }

std::vector<int> SimpleMathf::RandomIntArray(int lenght, int maxNumber) {
  // Without this cap the loop below could never finish: asking for 5 values out of 3 yields 3, and
  // a negative argument yields an empty list.
  lenght = std::min(std::max(lenght, 0), std::max(maxNumber, 0));
  std::vector<int> out;
  out.reserve(lenght);
  for (int i = 0; i < lenght; ++i) {
    int v;
    // Draws again until the value is new.
    do {
      v = Random::RangeInclusive(0, maxNumber - 1);
    } while (std::find(out.begin(), out.end(), v) != out.end());
    out.push_back(v);
  }
  return out;
}

float SimpleMathf::MediumPoint(const std::vector<float>& a) {
  if (a.empty()) return 0.0f;
  float s = 0.0f;
  for (float v : a) s += v;
  return s / static_cast<float>(a.size());
}

Vector3 SimpleMathf::MediumVector(const std::vector<Vector3>& a) {
  if (a.empty()) return Vector3(0.0f);
  Vector3 s(0.0f);
  for (const Vector3& v : a) s += v;
  return s / static_cast<float>(a.size());
}
