#include "platform/physics/trigger_grid.hpp"

#include <cassert>

namespace {
// A power of two; cells share buckets by hash, which only adds candidates the box test drops.
constexpr size_t kBucketCount = 1u << 13;
}  // namespace

TriggerGrid::TriggerGrid() : buckets_(kBucketCount) {
  entries_.reserve(4096);
  movers_.reserve(2048);
}

int TriggerGrid::CellOf(float v) { return static_cast<int>(std::floor(v / kCellSize)); }

size_t TriggerGrid::BucketOf(int cx, int cz) const {
  const uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cz) * 19349663u;
  return h & (kBucketCount - 1);
}

void TriggerGrid::Unbucket(int id, Entry& e) {
  if (e.bigSlot >= 0) {
    const int last = big_.back();
    big_[static_cast<size_t>(e.bigSlot)] = last;
    entries_[static_cast<size_t>(last)].bigSlot = e.bigSlot;
    big_.pop_back();
    e.bigSlot = -1;
    return;
  }
  for (int cx = e.cx0; cx <= e.cx1; ++cx) {
    for (int cz = e.cz0; cz <= e.cz1; ++cz) {
      std::vector<int>& bucket = buckets_[BucketOf(cx, cz)];
      auto it = std::find(bucket.begin(), bucket.end(), id);
      assert(it != bucket.end());
      if (it == bucket.end()) continue;
      *it = bucket.back();
      bucket.pop_back();
    }
  }
  e.cx1 = e.cx0 - 1;
}

void TriggerGrid::Bucket(int id, Entry& e) {
  const long cx0 = CellOf(e.box.min.x), cx1 = CellOf(e.box.max.x);
  const long cz0 = CellOf(e.box.min.z), cz1 = CellOf(e.box.max.z);
  if ((cx1 - cx0 + 1) * (cz1 - cz0 + 1) > kBigCells) {
    e.bigSlot = static_cast<int>(big_.size());
    big_.push_back(id);
    e.cx0 = 0;
    e.cx1 = -1;
    return;
  }
  e.cx0 = static_cast<int>(cx0);
  e.cx1 = static_cast<int>(cx1);
  e.cz0 = static_cast<int>(cz0);
  e.cz1 = static_cast<int>(cz1);
  for (int cx = e.cx0; cx <= e.cx1; ++cx)
    for (int cz = e.cz0; cz <= e.cz1; ++cz) buckets_[BucketOf(cx, cz)].push_back(id);
}

void TriggerGrid::DropMover(Entry& e) {
  const int last = movers_.back();
  movers_[static_cast<size_t>(e.moverSlot)] = last;
  entries_[static_cast<size_t>(last)].moverSlot = e.moverSlot;
  movers_.pop_back();
  e.moverSlot = -1;
}

void TriggerGrid::Place(int id, const Box& box, const Filter& filter) {
  assert(id >= 0);
  if (id >= static_cast<int>(entries_.size())) entries_.resize(static_cast<size_t>(id) + 1);
  Entry& e = entries_[static_cast<size_t>(id)];
  if (!e.placed) {
    e.placed = true;
    e.box = box;
    Bucket(id, e);
  } else {
    const bool big = e.bigSlot >= 0;
    const bool sameCells = !big && CellOf(box.min.x) == e.cx0 && CellOf(box.max.x) == e.cx1 &&
                           CellOf(box.min.z) == e.cz0 && CellOf(box.max.z) == e.cz1;
    e.box = box;
    if (!sameCells) {
      Unbucket(id, e);
      Bucket(id, e);
    }
  }
  e.filter = filter;
  if (filter.moving && e.moverSlot < 0) {
    e.moverSlot = static_cast<int>(movers_.size());
    movers_.push_back(id);
  } else if (!filter.moving && e.moverSlot >= 0) {
    DropMover(e);
  }
  if (!hasBounds_) {
    bounds_ = box;
    hasBounds_ = true;
  } else {
    bounds_.min = glm::min(bounds_.min, box.min);
    bounds_.max = glm::max(bounds_.max, box.max);
  }
}

void TriggerGrid::Remove(int id) {
  if (!Contains(id)) return;
  Entry& e = entries_[static_cast<size_t>(id)];
  Unbucket(id, e);
  if (e.moverSlot >= 0) DropMover(e);
  e.placed = false;
}

void TriggerGrid::Clear() {
  for (std::vector<int>& b : buckets_) b.clear();
  entries_.clear();
  movers_.clear();
  big_.clear();
  hasBounds_ = false;
}
