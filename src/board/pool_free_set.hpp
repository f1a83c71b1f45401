#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/component.hpp"

/// Which entries of a pool are free (hidden in the hierarchy), one bit an entry, so a take finds
/// the first free entry a word at a time instead of walking the whole list.
class PoolFreeSet {
 public:
  /// Index of the lowest free entry, or -1 when every entry is in use.
  int FirstFree() const {
    for (std::size_t w = 0; w < words_.size(); ++w)
      if (words_[w]) return static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(words_[w])));
    return -1;
  }
  void Mark(int index, bool free) {
    const std::size_t w = static_cast<std::size_t>(index) / 64;
    if (w >= words_.size()) words_.resize(w + 1, 0);
    const uint64_t bit = uint64_t{1} << (static_cast<unsigned>(index) % 64);
    words_[w] = free ? (words_[w] | bit) : (words_[w] & ~bit);
  }
  void Reserve(std::size_t entries) { words_.reserve(entries / 64 + 1); }

 private:
  std::vector<uint64_t> words_;
};

/// Sits on each pool entry's object and keeps its bit in the pool's free set in step with the
/// object's active-in-hierarchy state, however it changes (hidden itself, or under a parent).
class PoolSlot : public Component {
 public:
  PoolSlot(PoolFreeSet* set, int index) : set_(set), index_(index) { set_->Mark(index_, false); }
  void OnHierarchyActiveChanged(bool active) override { set_->Mark(index_, !active); }

 private:
  PoolFreeSet* set_;
  int index_;
};
