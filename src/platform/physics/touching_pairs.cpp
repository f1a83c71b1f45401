/*
 * Collects the trigger and contact pairs of a step and compares them with the previous step's to
 * produce events. FinishContacts must run before BuildEvents, whose merge needs both sides sorted
 * and free of duplicates. BuildEvents then leaves this step's keys as the previous lists, and
 * FlushPurges thins those of purged ids.
 */
#include "platform/physics/touching_pairs.hpp"

TouchingPairs::TouchingPairs() {
  triggerNow_.reserve(4096);
  triggerPrev_.reserve(4096);
  contactsNow_.reserve(4096);
  contactPrev_.reserve(4096);
  events_.reserve(1024);
}

void TouchingPairs::FinishContacts() {
  std::sort(contactsNow_.begin(), contactsNow_.end(), [](const Contact& a, const Contact& b) { return a.key < b.key; });
  // std::unique only drops neighbours, hence the sort first; which of a pair's contacts survives
  // is unspecified, as std::sort may reorder equal keys.
  contactsNow_.erase(std::unique(contactsNow_.begin(), contactsNow_.end(),
                                 [](const Contact& a, const Contact& b) { return a.key == b.key; }),
                     contactsNow_.end());
}

void TouchingPairs::BuildEvents(size_t idCount) {
  events_.clear();
  sorter_.Sort(triggerNow_, idCount);
  triggerNow_.erase(std::unique(triggerNow_.begin(), triggerNow_.end()), triggerNow_.end());
  // Exits before enters, so leaving one volume and entering the next read in that order.
  for (int pass = 0; pass < 2; ++pass) {
    // With previous keys {3, 5} and current {5, 8}, pass 0 emits the exit of 3, pass 1 the enter
    // of 8, and 5 advances both indices silently.
    size_t i = 0, j = 0;
    while (i < triggerPrev_.size() || j < triggerNow_.size()) {
      if (j == triggerNow_.size() || (i < triggerPrev_.size() && triggerPrev_[i] < triggerNow_[j])) {
        if (pass == 0) events_.push_back({Event::TriggerExit, KeyFirst(triggerPrev_[i]), KeySecond(triggerPrev_[i])});
        ++i;
      } else if (i == triggerPrev_.size() || triggerNow_[j] < triggerPrev_[i]) {
        if (pass == 1) events_.push_back({Event::TriggerEnter, KeyFirst(triggerNow_[j]), KeySecond(triggerNow_[j])});
        ++j;
      } else {
        ++i;
        ++j;
      }
    }
  }
  triggerPrev_.swap(triggerNow_);
  triggerNow_.clear();

  // Both lists ascend, so p never moves back; a contact that ended is skipped without an event.
  size_t p = 0;
  for (const Contact& c : contactsNow_) {
    while (p < contactPrev_.size() && contactPrev_[p] < c.key) ++p;
    if (p < contactPrev_.size() && contactPrev_[p] == c.key) continue;
    events_.push_back({Event::CollisionEnter, KeyFirst(c.key), KeySecond(c.key), c.point, c.normal});
  }
  contactPrev_.clear();
  for (const Contact& c : contactsNow_) contactPrev_.push_back(c.key);
}

// The lists are only read at the next step, so the ids wait there and go in one pass (a
// volley's worth of shots ends in one step, each of them a walk of thousands of pairs otherwise).
void TouchingPairs::Purge(int id, size_t idCount) {
  const size_t i = static_cast<size_t>(id);
  if (i >= purgeMarks_.size()) purgeMarks_.resize(std::max(i + 1, idCount), 0);
  // A repeated purge stops here, so purged_ holds an id once.
  if (purgeMarks_[i]) return;
  purgeMarks_[i] = 1;
  purged_.push_back(id);
}

void TouchingPairs::FlushPurges(size_t idCount) {
  if (purged_.empty()) return;
  // The lookup below indexes marks by both ids of a remembered pair, purged or not.
  if (purgeMarks_.size() < idCount) purgeMarks_.resize(idCount, 0);  // ids made since
  auto has = [this](uint64_t k) {
    return purgeMarks_[static_cast<size_t>(KeyFirst(k))] || purgeMarks_[static_cast<size_t>(KeySecond(k))];
  };
  // remove_if keeps the order, which the merge and WasInContact's binary search depend on.
  triggerPrev_.erase(std::remove_if(triggerPrev_.begin(), triggerPrev_.end(), has), triggerPrev_.end());
  contactPrev_.erase(std::remove_if(contactPrev_.begin(), contactPrev_.end(), has), contactPrev_.end());
  for (int id : purged_) purgeMarks_[static_cast<size_t>(id)] = 0;
  purged_.clear();
}

void TouchingPairs::Clear() {
  triggerNow_.clear();
  triggerPrev_.clear();
  contactsNow_.clear();
  contactPrev_.clear();
  events_.clear();
  // Marks are reset while purged_ still lists them; a stale one would make Purge ignore that id
  // when it is reused.
  for (int id : purged_) purgeMarks_[static_cast<size_t>(id)] = 0;
  purged_.clear();
}
