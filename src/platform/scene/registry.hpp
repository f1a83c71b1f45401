#pragma once
#include <cstddef>
#include <vector>

/// Every live object of one type, for the systems that walk them all (the renderer's renderers,
/// lights and canvases). An object holds an Entry as a member: it joins when made and leaves
/// when destroyed. Leaving swaps the last object into the gap, so tearing down a scene of
/// thousands of cubes costs O(1) an object and the order is not creation order.
template <typename T>
class Registry {
 public:
  /// Every live object of every scene, in no particular order.
  static const std::vector<T*>& All() { return items_; }

  /// One object's place in the registry.
  class Entry {
   public:
    explicit Entry(T* item) : index_(items_.size()) {
      items_.push_back(item);
      entries_.push_back(this);
    }
    ~Entry() {
      items_[index_] = items_.back();
      entries_[index_] = entries_.back();
      entries_[index_]->index_ = index_;
      items_.pop_back();
      entries_.pop_back();
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

   private:
    size_t index_;
  };

 private:
  static inline std::vector<T*> items_;
  static inline std::vector<Entry*> entries_;  // entries_[i] belongs to items_[i]
};
