#include "platform/physics/pair_keys.hpp"

PairKeySorter::PairKeySorter() { radixCounts_.reserve((size_t{1} << kMaxDigit) + 2); }

// Sorts pair keys by stable counting passes over digits of the two ids packed side by side:
// with thousands of touching pairs a step (a swarm of shots) this beats a comparison sort,
// and small digits keep each pass's table small however many colliders there are.
void PairKeySorter::Sort(std::vector<uint64_t>& keys, size_t idCount) {
  if (keys.size() < 256) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  int bits = 1;
  while ((size_t{1} << bits) < idCount) ++bits;
  // As few passes as digits of at most kMaxDigit bits allow, the key split evenly among them
  // (ids of 13 bits: three passes of 9 bits rather than four of 8). Wider digits measured
  // slower: their tables outweigh a pass.
  const int passes = (2 * bits + kMaxDigit - 1) / kMaxDigit;
  const int digit = (2 * bits + passes - 1) / passes;
  const uint64_t mask = (uint64_t{1} << digit) - 1;
  radixCounts_.resize(mask + 2);
  radixScratch_.resize(keys.size());
  auto packed = [bits](uint64_t k) {
    return (static_cast<uint64_t>(KeyFirst(k)) << bits) | static_cast<uint64_t>(KeySecond(k));
  };
  std::vector<uint64_t>* from = &keys;
  std::vector<uint64_t>* to = &radixScratch_;
  for (int p = 0; p < passes; ++p) {
    const int shift = digit * p;
    std::fill(radixCounts_.begin(), radixCounts_.end(), 0u);
    for (uint64_t k : *from) ++radixCounts_[((packed(k) >> shift) & mask) + 1];
    for (size_t i = 1; i < radixCounts_.size(); ++i) radixCounts_[i] += radixCounts_[i - 1];
    for (uint64_t k : *from) (*to)[radixCounts_[(packed(k) >> shift) & mask]++] = k;
    std::swap(from, to);
  }
  if (from != &keys) std::copy(radixScratch_.begin(), radixScratch_.end(), keys.begin());
}
