#include "platform/physics/trigger_grid.hpp"

#include <cassert>

namespace {
// A power of two; cells share buckets by hash, which only adds candidates the box test drops.
constexpr size_t kBucketCount = 1u << 13;
}  // namespace

TriggerGrid::TriggerGrid() : still_(kBucketCount), moving_(kBucketCount) {
  entries_.reserve(8192);
  movers_.reserve(4096);
  sweep_.reserve(4096);
  sweepItems_.reserve(4096);
  sortKeys_.reserve(4096);
  ungrouped_.reserve(4096);
  grouped_.reserve(4096);
  // Shots sweep over cells they have never visited; buckets made roomy up front keep that
  // from allocating in play (the cells before a cannon's muzzles hold a few dozen shots when
  // 1,800 fly; a bigger bunch in one cell can still grow one, once).
  for (std::vector<StillItem>& b : still_) b.reserve(8);
  for (std::vector<int>& b : moving_) b.reserve(64);
}

size_t TriggerGrid::BucketOf(int cx, int cz) {
  // Unsigned arithmetic lets negative cells wrap harmlessly; the mask below works only because the
  // bucket count is a power of two.
  const uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cz) * 19349663u;
  return h & (kBucketCount - 1);
}

void TriggerGrid::AddToCell(int id, const Entry& e, int cx, int cz) {
  const size_t cell = BucketOf(cx, cz);
  if (e.bucketedMoving) moving_[cell].push_back(id);
  else still_[cell].push_back({e.box, id, e.filter.layerBit});
}

void TriggerGrid::RemoveFromCell(int id, const Entry& e, int cx, int cz) {
  const size_t cell = BucketOf(cx, cz);
  if (e.bucketedMoving) {
    std::vector<int>& bucket = moving_[cell];
    auto it = std::find(bucket.begin(), bucket.end(), id);
    assert(it != bucket.end());
    if (it == bucket.end()) return;
    *it = bucket.back();
    bucket.pop_back();
    return;
  }
  std::vector<StillItem>& bucket = still_[cell];
  auto it = std::find_if(bucket.begin(), bucket.end(), [id](const StillItem& item) { return item.id == id; });
  assert(it != bucket.end());
  if (it == bucket.end()) return;
  *it = bucket.back();
  bucket.pop_back();
}

void TriggerGrid::RefreshStill(int id, const Entry& e) {
  for (int cx = e.cx0; cx <= e.cx1; ++cx) {
    for (int cz = e.cz0; cz <= e.cz1; ++cz) {
      // Two of its cells may share a bucket, so every copy there is brought up to date.
      for (StillItem& item : still_[BucketOf(cx, cz)]) {
        if (item.id != id) continue;
        item.box = e.box;
        item.layerBit = e.filter.layerBit;
      }
    }
  }
}

void TriggerGrid::Unbucket(int id, Entry& e) {
  if (!e.bucketed) {
    const int last = big_.back();
    big_[static_cast<size_t>(e.bigSlot)] = last;
    entries_[static_cast<size_t>(last)].bigSlot = e.bigSlot;
    big_.pop_back();
    e.bigSlot = -1;
    return;
  }
  for (int cx = e.cx0; cx <= e.cx1; ++cx)
    for (int cz = e.cz0; cz <= e.cz1; ++cz) RemoveFromCell(id, e, cx, cz);
  e.bucketed = false;
}

void TriggerGrid::Bucket(int id, Entry& e) {
  e.cx0 = CellOf(e.box.min.x);
  e.cx1 = CellOf(e.box.max.x);
  e.cz0 = CellOf(e.box.min.z);
  e.cz1 = CellOf(e.box.max.z);
  const long cells = (static_cast<long>(e.cx1) - e.cx0 + 1) * (static_cast<long>(e.cz1) - e.cz0 + 1);
  if (cells > kBigCells) {
    e.bucketed = false;
    e.bigSlot = static_cast<int>(big_.size());
    big_.push_back(id);
    return;
  }
  e.bucketed = true;
  e.bucketedMoving = e.filter.moving;
  for (int cx = e.cx0; cx <= e.cx1; ++cx)
    for (int cz = e.cz0; cz <= e.cz1; ++cz) AddToCell(id, e, cx, cz);
}

void TriggerGrid::Rebucket(int id, Entry& e, int cx0, int cz0, int cx1, int cz1) {
  auto inside = [](int cx, int cz, int x0, int z0, int x1, int z1) { return cx >= x0 && cx <= x1 && cz >= z0 && cz <= z1; };
  for (int cx = e.cx0; cx <= e.cx1; ++cx)
    for (int cz = e.cz0; cz <= e.cz1; ++cz)
      if (!inside(cx, cz, cx0, cz0, cx1, cz1)) RemoveFromCell(id, e, cx, cz);
  // A still entry's kept cells hold copies of its old box.
  if (!e.bucketedMoving) RefreshStill(id, e);
  for (int cx = cx0; cx <= cx1; ++cx)
    for (int cz = cz0; cz <= cz1; ++cz)
      if (!inside(cx, cz, e.cx0, e.cz0, e.cx1, e.cz1)) AddToCell(id, e, cx, cz);
  e.cx0 = cx0;
  e.cz0 = cz0;
  e.cx1 = cx1;
  e.cz1 = cz1;
}

void TriggerGrid::DropMover(Entry& e) {
  const int last = movers_.back();
  movers_[static_cast<size_t>(e.moverSlot)] = last;
  entries_[static_cast<size_t>(last)].moverSlot = e.moverSlot;
  movers_.pop_back();
  e.moverSlot = -1;  // its place in sweep_ goes at the next sort
}

void TriggerGrid::Place(int id, const Box& box, const Filter& filter) {
  assert(id >= 0);
  if (id >= static_cast<int>(entries_.size())) entries_.resize(static_cast<size_t>(id) + 1);
  Entry& e = entries_[static_cast<size_t>(id)];
  if (e.placed) {
    const int cx0 = CellOf(box.min.x), cx1 = CellOf(box.max.x), cz0 = CellOf(box.min.z), cz1 = CellOf(box.max.z);
    const bool sameGrid = e.bucketed && e.bucketedMoving == filter.moving;
    const bool sameCells = sameGrid && cx0 == e.cx0 && cx1 == e.cx1 && cz0 == e.cz0 && cz1 == e.cz1;
    e.box = box;
    e.filter = filter;
    if (sameCells) {
      if (!filter.moving) RefreshStill(id, e);
    } else {
      const long cells = (static_cast<long>(cx1) - cx0 + 1) * (static_cast<long>(cz1) - cz0 + 1);
      if (sameGrid && cells <= kBigCells) {
        Rebucket(id, e, cx0, cz0, cx1, cz1);
      } else {
        Unbucket(id, e);
        Bucket(id, e);
      }
    }
  } else {
    e.placed = true;
    e.box = box;
    e.filter = filter;
    Bucket(id, e);
  }
  if (filter.moving && e.moverSlot < 0) {
    e.moverSlot = static_cast<int>(movers_.size());
    movers_.push_back(id);
    if (!e.inSweep) {
      e.inSweep = true;
      sweep_.push_back(id);
    }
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

void TriggerGrid::SortSweep() {
  // Drop the entries that stopped moving, then insertion-sort: from one step to the next the
  // movers barely change order, and new ones wait at the end.
  size_t n = 0;
  for (size_t i = 0; i < sweep_.size(); ++i) {
    const int id = sweep_[i];
    Entry& e = entries_[static_cast<size_t>(id)];
    if (e.moverSlot < 0) {
      e.inSweep = false;
      continue;
    }
    sweep_[n++] = id;
  }
  sweep_.resize(n);
  // The keys are copied beside the ids first: shots that pass each other move many places, and
  // each move would otherwise read a scattered entry.
  sortKeys_.resize(n);
  for (size_t i = 0; i < n; ++i) sortKeys_[i] = {entries_[static_cast<size_t>(sweep_[i])].box.min.x, sweep_[i]};
  for (size_t i = 1; i < n; ++i) {
    const SortKey k = sortKeys_[i];
    size_t j = i;
    while (j > 0 && sortKeys_[j - 1].minX > k.minX) {
      sortKeys_[j] = sortKeys_[j - 1];
      --j;
    }
    sortKeys_[j] = k;
  }
  for (size_t i = 0; i < n; ++i) sweep_[i] = sortKeys_[i].id;
  sweepItems_.resize(n);
  ungrouped_.clear();
  grouped_.clear();
  severalGroups_ = false;
  int firstGroup = 0;
  for (size_t i = 0; i < n; ++i) {
    const Entry& e = entries_[static_cast<size_t>(sweep_[i])];
    sweepItems_[i] = {e.box, e.filter, sweep_[i]};
    const int group = e.filter.group;
    if (group == 0) {
      ungrouped_.push_back(static_cast<int>(i));
      continue;
    }
    grouped_.push_back(static_cast<int>(i));
    if (firstGroup == 0) firstGroup = group;
    severalGroups_ |= group != firstGroup;
  }
}

void TriggerGrid::Clear() {
  for (std::vector<StillItem>& b : still_) b.clear();
  for (std::vector<int>& b : moving_) b.clear();
  entries_.clear();
  movers_.clear();
  sweep_.clear();
  sweepItems_.clear();
  sortKeys_.clear();
  ungrouped_.clear();
  grouped_.clear();
  big_.clear();
  hasBounds_ = false;
}
