#pragma once
// Pairs of collider ids packed in one integer, and the sort the world runs on a step's pairs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

/// The pair of collider ids a and b in either order: the lower id in the high half, so keys
/// sort by their first collider, then by the second.
inline uint64_t PairKey(int a, int b) {
  uint32_t lo = static_cast<uint32_t>(std::min(a, b)), hi = static_cast<uint32_t>(std::max(a, b));
  return (static_cast<uint64_t>(lo) << 32) | hi;
}
inline int KeyFirst(uint64_t key) { return static_cast<int>(key >> 32); }
inline int KeySecond(uint64_t key) { return static_cast<int>(key & 0xFFFFFFFFu); }

/// Sorts pair keys in ascending order, keeping its scratch buffers from call to call so a sort
/// allocates nothing once they have grown to the scene.
class PairKeySorter {
 public:
  PairKeySorter();

  /// Sorts keys whose ids are all below idCount.
  void Sort(std::vector<uint64_t>& keys, size_t idCount);

 private:
  static constexpr int kMaxDigit = 9;  // bits of a digit of Sort
  std::vector<uint64_t> radixScratch_;
  std::vector<uint32_t> radixCounts_;
};
