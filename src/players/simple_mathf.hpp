#pragma once
#include <vector>

#include "platform/core/math.hpp"

/// Random permutations and distinct draws, and a few averages.
class SimpleMathf {
 public:
  /// lenght distinct values of 0..lenght-1 in random order.
  static std::vector<int> RandomIntArray(int lenght);
  /// lenght distinct values of 0..maxNumber-1 in draw order. Asking for more values than the range
  /// holds returns a permutation of the whole range instead of drawing for ever.
  static std::vector<int> RandomIntArray(int lenght, int maxNumber);
  static float MediumPoint(float a, float b) { return (a + b) * 0.5f; }
  /// Mean of the values; 0 for none.
  static float MediumPoint(const std::vector<float>& a);
  static Vector3 MediumVector(const Vector3& a, const Vector3& b) { return (a + b) * 0.5f; }
  /// Mean of the vectors; zero for none.
  static Vector3 MediumVector(const std::vector<Vector3>& a);
  static Vector3 Direction(const Vector3& fromVector, const Vector3& toVector) { return toVector - fromVector; }
};
