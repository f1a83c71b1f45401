#pragma once
#include <climits>

/// a + b held at the int limits instead of wrapping: counters that come from the settings store
/// may already sit at a limit, and stepping past it must not turn a level into a negative one.
constexpr int AddSaturated(int a, int b) {
  int sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT_MAX : INT_MIN;
  return sum;
}
