#pragma once
// The pairs of colliders touching in the last two steps, and the events their difference makes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/pair_keys.hpp"

/// A step's pairs are kept as sorted keys and walked beside the previous step's, so each pair
/// enters and exits once and nothing is allocated per pair. Trigger pairs and solid contacts
/// are kept apart; only contacts carry a point and a normal.
class TouchingPairs {
 public:
  struct Event {
    enum Kind { TriggerExit, TriggerEnter, CollisionEnter } kind;
    int a, b;  // collider ids, a < b
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // toward a
  };

  TouchingPairs();

  /// Starts the trigger pairs of a step; AddTrigger may list a pair more than once.
  void BeginTriggers() { triggerNow_.clear(); }
  void AddTrigger(int a, int b) { triggerNow_.push_back(PairKey(a, b)); }

  /// Starts the solid contacts of a step; FinishContacts sorts them and keeps one per pair.
  void BeginContacts() { contactsNow_.clear(); }
  /// Whether the pair was in contact after the previous step.
  bool WasInContact(uint64_t key) const { return std::binary_search(contactPrev_.begin(), contactPrev_.end(), key); }
  void AddContact(uint64_t key, const Vector3& point, const Vector3& normal) {
    contactsNow_.push_back({key, point, normal});
  }
  void FinishContacts();

  /// Turns this step's pairs into events against the previous step's (ids below idCount): every
  /// trigger exit, then every trigger enter, then every collision enter, each in key order.
  /// This step's pairs then become the previous ones.
  void BuildEvents(size_t idCount);
  std::vector<Event>& events() { return events_; }

  /// Drops every remembered pair of the collider: it will neither exit nor stay. Takes effect
  /// at the next FlushPurges, which steps and counts call first.
  void Purge(int id, size_t idCount);
  void FlushPurges(size_t idCount);

  /// Forgets the previous step's pairs, so nothing exits.
  void ForgetPrevious() {
    triggerPrev_.clear();
    contactPrev_.clear();
  }
  /// Forgets everything, purges included: ids start again from 0.
  void Clear();

  /// Pairs touching after the last step.
  int triggerPairCount() const { return static_cast<int>(triggerPrev_.size()); }
  int contactPairCount() const { return static_cast<int>(contactPrev_.size()); }

 private:
  struct Contact {
    uint64_t key;
    Vector3 point;
    Vector3 normal;  // toward the collider with the lower id
  };

  std::vector<uint64_t> triggerNow_, triggerPrev_;
  std::vector<Contact> contactsNow_;
  std::vector<uint64_t> contactPrev_;
  std::vector<Event> events_;
  PairKeySorter sorter_;
  std::vector<int> purged_;          // ids whose pairs go before the next step reads them
  std::vector<uint8_t> purgeMarks_;  // by id: listed in purged_
};
