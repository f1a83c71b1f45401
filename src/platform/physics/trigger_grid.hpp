#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"

/// The bounds of every collider in the world, by collider id, arranged for the two searches the
/// physics world makes instead of asking Bullet's broadphase: the trigger pairs before each
/// step, and the candidates of every cast.
///
/// Still colliders (no body: the board's cubes, walls, cannons) sit in a uniform grid over the
/// ground (x and z); the cubes sit on a grid too, so a shot's search among them is a few cell
/// lookups, and a collider only changes buckets when it crosses a cell border. Moving colliders
/// (with a body: shots, blasts, dice) meet each other by a sweep along x over a list kept
/// sorted from step to step: shots bunch up where they circle a cannon, and a sweep's work
/// follows the pairs that really overlap, where a grid cell would hold the whole bunch. Casts
/// walk the cells along their path in both the still grid and a second grid of movers.
///
/// Boxes over more than kBigCells cells (a floor) are kept apart in a short list that every
/// search visits. Nothing allocates once the buckets and lists have grown to the scene.
class TriggerGrid {
 public:
  struct Box {
    Vector3 min{0.0f}, max{0.0f};
  };

  /// What decides, before any box test, whether two entries may pair: at least one of them a
  /// trigger, at least one moving, the layer of each in the other's collision mask, and not
  /// both in one nonzero group (only triggers have one).
  struct Filter {
    bool moving = false;
    bool trigger = false;
    uint32_t layerBit = 0;
    uint32_t collidesWith = 0;
    int group = 0;
  };

  /// Width of one cell in world units.
  static constexpr float kCellSize = 2.0f;
  /// A box over more cells than this goes to the list every search visits.
  static constexpr int kBigCells = 1024;

  TriggerGrid();

  /// Puts the collider id at the box with its filter, or moves it there.
  void Place(int id, const Box& box, const Filter& filter);
  /// Takes the id out; nothing happens when it is not in the grid.
  void Remove(int id);
  void Clear();
  bool Contains(int id) const { return id >= 0 && id < static_cast<int>(entries_.size()) && entries_[id].placed; }

  /// Calls fn(a, b) for every pair of ids whose filters pass and whose boxes overlap. A pair
  /// may be reported more than once; callers deduplicate. fn must not change the grid.
  template <typename Fn>
  void ForEachPair(Fn&& fn);

  /// Calls fn(id) once for every id on a layer of `layers` whose box may touch a sphere of the
  /// radius swept from `from` to `to` (a ray for radius 0). fn must not change the grid.
  template <typename Fn>
  void ForEachAlongSegment(const Vector3& from, const Vector3& to, float radius, uint32_t layers, Fn&& fn);

 private:
  using Buckets = std::vector<std::vector<int>>;
  /// A still entry as its cells hold it: the pair search reads a cell's boxes side by side, where
  /// a plain id list would cost a scattered entry per cube near a shot.
  struct StillItem {
    Box box;
    int id = 0;
    uint32_t layerBit = 0;
  };
  using StillBuckets = std::vector<std::vector<StillItem>>;

  struct Entry {
    Box box;
    Filter filter;
    int cx0 = 0, cz0 = 0, cx1 = -1, cz1 = -1;  // cell range of the box
    bool bucketed = false;                     // in the cells of its range (else in big_)
    bool bucketedMoving = false;               // which grid holds it
    int moverSlot = -1;                        // index in movers_, or -1
    int bigSlot = -1;                          // index in big_, or -1
    bool inSweep = false;                      // listed in sweep_ (entries may linger there)
    uint32_t stamp = 0;                        // last cast that visited it
    bool placed = false;
  };

  static int CellOf(float v) {
    // std::floor is a library call on the baseline x86-64 target, and every move of a shot asks
    // for four cells; truncation corrected for negative values gives the same cell.
    const float q = v / kCellSize;
    if (q > -1.0e9f && q < 1.0e9f) {
      const int i = static_cast<int>(q);
      return static_cast<float>(i) > q ? i - 1 : i;
    }
    return static_cast<int>(std::floor(q));
  }
  static size_t BucketOf(int cx, int cz);
  static bool Overlaps(const Box& a, const Box& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
  }
  static bool MayPair(const Filter& a, const Filter& b) {
    return (a.trigger || b.trigger) && (a.collidesWith & b.layerBit) && (b.collidesWith & a.layerBit) &&
           (a.group == 0 || a.group != b.group);
  }
  void AddToCell(int id, const Entry& e, int cx, int cz);
  void RemoveFromCell(int id, const Entry& e, int cx, int cz);
  /// A still entry that moved within its cells, or changed its filter, brings its cells' copies
  /// up to date.
  void RefreshStill(int id, const Entry& e);
  void Unbucket(int id, Entry& e);
  void Bucket(int id, Entry& e);
  /// Moves a bucketed entry to the cell range of its new box, touching only the cells it
  /// leaves and enters: a shot crossing a cell border keeps most of its cells.
  void Rebucket(int id, Entry& e, int cx0, int cz0, int cx1, int cz1);
  void DropMover(Entry& e);
  void SortSweep();
  /// Pairs among one x-sorted list of movers.
  template <typename Fn>
  void SweepWithin(const std::vector<int>& list, Fn& fn);
  /// Pairs of a mover of one x-sorted list with a mover of the other.
  template <typename Fn>
  void SweepAcross(const std::vector<int>& a, const std::vector<int>& b, Fn& fn);
  bool VisitOnce(int id) {
    Entry& e = entries_[static_cast<size_t>(id)];
    if (e.stamp == stamp_) return false;
    e.stamp = stamp_;
    return true;
  }
  template <typename Fn>
  void PairWithStill(int a, const Entry& ea, Fn& fn);
  template <typename Fn>
  void VisitCells(const Buckets& buckets, int cx, int cza, int czb, uint32_t layers, Fn& fn);
  template <typename Fn>
  void VisitCells(const StillBuckets& buckets, int cx, int cza, int czb, uint32_t layers, Fn& fn);

  /// The bounds of the segment a cast visits, grown by the reach of its sphere: a box outside
  /// them is no candidate, which spares the caller the collider of every shot crowding a cell
  /// a short cast crosses (a long one is left to the bounding-sphere test).
  struct Sweep {
    Box bounds;
  };
  static bool MayTouch(const Sweep& s, const Box& b);
  Sweep sweepCast_;

  std::vector<Entry> entries_;
  StillBuckets still_;  // hashed cells of still entries
  Buckets moving_;      // and of moving ones
  std::vector<int> movers_;
  std::vector<int> sweep_;  // movers sorted by box.min.x as of the last pair search
  /// The boxes and filters of sweep_, in its order, copied by the sort: the sweep reads them
  /// side by side instead of one scattered entry per pair it tries.
  struct SweepItem {
    Box box;
    Filter filter;
    int id = 0;
  };
  std::vector<SweepItem> sweepItems_;
  struct SortKey {
    float minX = 0.0f;
    int id = 0;
  };
  std::vector<SortKey> sortKeys_;  // the sort's work list
  /// Indices into sweepItems_, in its order: the movers in no group, and those in one. Movers of
  /// one group never pair, so they are only swept against the others (and against another
  /// group's, should a second one move).
  std::vector<int> ungrouped_, grouped_;
  bool severalGroups_ = false;
  std::vector<int> big_;
  Box bounds_;  // grows to hold every box ever placed; casts are clipped to it
  bool hasBounds_ = false;
  uint32_t stamp_ = 0;
};

template <typename Fn>
void TriggerGrid::PairWithStill(int a, const Entry& ea, Fn& fn) {
  if (!ea.bucketed) {
    // A huge moving box (rare) meets every still entry by a plain walk.
    for (int b = 0; b < static_cast<int>(entries_.size()); ++b) {
      const Entry& eb = entries_[static_cast<size_t>(b)];
      if (eb.placed && !eb.filter.moving && MayPair(ea.filter, eb.filter) && Overlaps(ea.box, eb.box)) fn(a, b);
    }
    return;
  }
  for (int cx = ea.cx0; cx <= ea.cx1; ++cx) {
    for (int cz = ea.cz0; cz <= ea.cz1; ++cz) {
      // fn never changes the grid, so the bucket's extent is read once.
      const std::vector<StillItem>& bucket = still_[BucketOf(cx, cz)];
      const StillItem* items = bucket.data();
      const size_t count = bucket.size();
      for (size_t k = 0; k < count; ++k) {
        const Box& bb = items[k].box;
        // Over the ground first: most of a cell's cubes lie beside a shot's narrow box.
        if (bb.min.x > ea.box.max.x || ea.box.min.x > bb.max.x || bb.min.z > ea.box.max.z || ea.box.min.z > bb.max.z)
          continue;
        const int b = items[k].id;
        const Entry& eb = entries_[static_cast<size_t>(b)];
        // Both boxes cover every cell they share; the pair counts in the one holding the low
        // corner of their overlap (a bucket may also hold hash neighbours of the cell).
        if (std::max(ea.cx0, eb.cx0) != cx || std::max(ea.cz0, eb.cz0) != cz) continue;
        if (MayPair(ea.filter, eb.filter) && Overlaps(ea.box, eb.box)) fn(a, b);
      }
    }
  }
  for (int b : big_) {
    const Entry& eb = entries_[static_cast<size_t>(b)];
    if (!eb.filter.moving && MayPair(ea.filter, eb.filter) && Overlaps(ea.box, eb.box)) fn(a, b);
  }
}

template <typename Fn>
void TriggerGrid::SweepWithin(const std::vector<int>& list, Fn& fn) {
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    const SweepItem& ia = sweepItems_[static_cast<size_t>(list[i])];
    for (size_t j = i + 1; j < n; ++j) {
      const SweepItem& ib = sweepItems_[static_cast<size_t>(list[j])];
      if (ib.box.min.x > ia.box.max.x) break;
      // Across z first: shots that share a stretch of x are mostly far apart in z.
      if (ib.box.min.z > ia.box.max.z || ia.box.min.z > ib.box.max.z) continue;
      if (MayPair(ia.filter, ib.filter) && Overlaps(ia.box, ib.box)) fn(ia.id, ib.id);
    }
  }
}

template <typename Fn>
void TriggerGrid::SweepAcross(const std::vector<int>& a, const std::vector<int>& b, Fn& fn) {
  // Both lists in x order: whichever head starts first is paired with the other list's movers
  // that start before it ends, then leaves. Each overlapping pair is met once.
  size_t i = 0, j = 0;
  auto pairForward = [&](const SweepItem& head, const std::vector<int>& other, size_t from) {
    for (size_t k = from; k < other.size(); ++k) {
      const SweepItem& it = sweepItems_[static_cast<size_t>(other[k])];
      if (it.box.min.x > head.box.max.x) break;
      if (it.box.min.z > head.box.max.z || head.box.min.z > it.box.max.z) continue;
      if (MayPair(head.filter, it.filter) && Overlaps(head.box, it.box)) fn(head.id, it.id);
    }
  };
  while (i < a.size() && j < b.size()) {
    const SweepItem& ia = sweepItems_[static_cast<size_t>(a[i])];
    const SweepItem& ib = sweepItems_[static_cast<size_t>(b[j])];
    if (ia.box.min.x <= ib.box.min.x) {
      pairForward(ia, b, j);
      ++i;
    } else {
      pairForward(ib, a, i);
      ++j;
    }
  }
}

template <typename Fn>
void TriggerGrid::ForEachPair(Fn&& fn) {
  SortSweep();
  for (const SweepItem& item : sweepItems_) PairWithStill(item.id, entries_[static_cast<size_t>(item.id)], fn);
  SweepWithin(ungrouped_, fn);
  SweepAcross(ungrouped_, grouped_, fn);
  if (severalGroups_) SweepWithin(grouped_, fn);  // MayPair drops the pairs within one group
}

template <typename Fn>
void TriggerGrid::VisitCells(const Buckets& buckets, int cx, int cza, int czb, uint32_t layers, Fn& fn) {
  for (int cz = cza; cz <= czb; ++cz) {
    const std::vector<int>& bucket = buckets[BucketOf(cx, cz)];
    const int* ids = bucket.data();
    const size_t count = bucket.size();
    for (size_t k = 0; k < count; ++k) {
      // The layer first: a bounce's ray asks only for walls, through cells crowded with shots.
      const Entry& e = entries_[static_cast<size_t>(ids[k])];
      if ((e.filter.layerBit & layers) && MayTouch(sweepCast_, e.box) && VisitOnce(ids[k])) fn(ids[k]);
    }
  }
}

template <typename Fn>
void TriggerGrid::VisitCells(const StillBuckets& buckets, int cx, int cza, int czb, uint32_t layers, Fn& fn) {
  for (int cz = cza; cz <= czb; ++cz) {
    const std::vector<StillItem>& bucket = buckets[BucketOf(cx, cz)];
    for (const StillItem& item : bucket)
      if ((item.layerBit & layers) && MayTouch(sweepCast_, item.box) && VisitOnce(item.id)) fn(item.id);
  }
}

template <typename Fn>
void TriggerGrid::ForEachAlongSegment(const Vector3& from, const Vector3& to, float radius, uint32_t layers,
                                      Fn&& fn) {
  ++stamp_;
  // A slack for rounding over long casts; boxes carry their own margin.
  const Vector3 d = to - from;
  const float reach = radius + 1e-3f + 2e-6f * glm::length(d);
  sweepCast_.bounds = {glm::min(from, to) - Vector3(reach), glm::max(from, to) + Vector3(reach)};
  for (int b : big_)
    if ((entries_[static_cast<size_t>(b)].filter.layerBit & layers) && VisitOnce(b)) fn(b);
  if (!hasBounds_) return;
  // Clip the segment to the placed boxes (grown by the radius) so a cast to infinity walks
  // only the cells that can hold something.
  const Vector3 lo = bounds_.min - Vector3(radius), hi = bounds_.max + Vector3(radius);
  float t0 = 0.0f, t1 = 1.0f;
  for (int k = 0; k < 3; ++k) {
    if (std::abs(d[k]) < 1e-12f) {
      if (from[k] < lo[k] || from[k] > hi[k]) return;
      continue;
    }
    float a = (lo[k] - from[k]) / d[k], b = (hi[k] - from[k]) / d[k];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return;
  }
  const Vector3 p0 = from + d * t0, p1 = from + d * t1;
  // Walk the columns of cells along x; in each, the z range the swept sphere covers there.
  const float r = radius;
  const int cxa = CellOf(std::min(p0.x, p1.x) - r), cxb = CellOf(std::max(p0.x, p1.x) + r);
  const float dx = p1.x - p0.x, dz = p1.z - p0.z;
  for (int cx = cxa; cx <= cxb; ++cx) {
    float zLo = std::min(p0.z, p1.z), zHi = std::max(p0.z, p1.z);
    if (std::abs(dx) > 1e-9f) {
      // The segment's z over the part of it whose x comes within r of the column.
      const float colLo = static_cast<float>(cx) * kCellSize - r, colHi = static_cast<float>(cx + 1) * kCellSize + r;
      const float sa = Mathf::Clamp01((colLo - p0.x) / dx), sb = Mathf::Clamp01((colHi - p0.x) / dx);
      zLo = std::min(p0.z + dz * sa, p0.z + dz * sb);
      zHi = std::max(p0.z + dz * sa, p0.z + dz * sb);
    }
    const int cza = CellOf(zLo - r), czb = CellOf(zHi + r);
    VisitCells(still_, cx, cza, czb, layers, fn);
    VisitCells(moving_, cx, cza, czb, layers, fn);
  }
}

inline bool TriggerGrid::MayTouch(const Sweep& s, const Box& b) { return Overlaps(s.bounds, b); }
