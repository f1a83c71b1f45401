#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"

/// A uniform grid over the ground plane (x and z) holding the bounding box of every collider in
/// the world, by collider id. The physics world finds its trigger pairs and answers its casts
/// here instead of in Bullet's broadphase: the board's cubes sit on a grid, so a shot's search is
/// a few cell lookups, and a moved collider only changes buckets when it crosses a cell border.
///
/// Boxes that span more than kBigCells cells (a floor) are kept apart in a short list that
/// every search visits. Nothing allocates once the buckets and tables have grown to the scene.
class TriggerGrid {
 public:
  struct Box {
    Vector3 min{0.0f}, max{0.0f};
  };

  /// Width of one cell in world units.
  static constexpr float kCellSize = 2.0f;
  /// A box over more cells than this goes to the list every search visits.
  static constexpr int kBigCells = 1024;

  TriggerGrid();

  /// What decides, before any box test, whether two entries may pair: at least one of them a
  /// trigger, at least one moving (pairs are searched from the moving ones, colliders with a
  /// body), and the layer of each in the other's collision mask.
  struct Filter {
    bool moving = false;
    bool trigger = false;
    uint32_t layerBit = 0;
    uint32_t collidesWith = 0;
  };

  /// Puts the collider id at the box with its filter, or moves it there.
  void Place(int id, const Box& box, const Filter& filter);
  /// Takes the id out; nothing happens when it is not in the grid.
  void Remove(int id);
  void Clear();
  bool Contains(int id) const { return id >= 0 && id < static_cast<int>(entries_.size()) && entries_[id].placed; }
  const Box& BoxOf(int id) const { return entries_[id].box; }

  /// Calls fn(a, b) for every pair of ids whose filters pass and whose boxes overlap. A pair
  /// may be reported more than once; callers deduplicate.
  template <typename Fn>
  void ForEachPair(Fn&& fn);

  /// Calls fn(id) once for every id whose box may touch a sphere of the radius swept from
  /// `from` to `to` (a ray for radius 0).
  template <typename Fn>
  void ForEachAlongSegment(const Vector3& from, const Vector3& to, float radius, Fn&& fn);

 private:
  struct Entry {
    Box box;
    Filter filter;
    int cx0 = 0, cz0 = 0, cx1 = -1, cz1 = -1;  // cell range it is bucketed in (empty when big)
    int moverSlot = -1;                        // index in movers_, or -1
    int bigSlot = -1;                          // index in big_, or -1
    uint32_t stamp = 0;                        // last search that visited it
    bool placed = false;
  };

  static int CellOf(float v);
  size_t BucketOf(int cx, int cz) const;
  void Unbucket(int id, Entry& e);
  void Bucket(int id, Entry& e);
  static bool Overlaps(const Box& a, const Box& b);
  static bool MayPair(const Filter& a, const Filter& b) {
    return (a.trigger || b.trigger) && (a.collidesWith & b.layerBit) && (b.collidesWith & a.layerBit);
  }
  void DropMover(Entry& e);
  bool VisitOnce(int id);

  std::vector<Entry> entries_;
  std::vector<std::vector<int>> buckets_;
  std::vector<int> movers_;
  std::vector<int> big_;
  Box bounds_;  // grows to hold every box ever placed; casts are clipped to it
  bool hasBounds_ = false;
  uint32_t stamp_ = 0;
};

inline bool TriggerGrid::Overlaps(const Box& a, const Box& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
         a.min.z <= b.max.z && b.min.z <= a.max.z;
}

inline bool TriggerGrid::VisitOnce(int id) {
  Entry& e = entries_[id];
  if (e.stamp == stamp_) return false;
  e.stamp = stamp_;
  return true;
}

template <typename Fn>
void TriggerGrid::ForEachPair(Fn&& fn) {
  for (size_t m = 0; m < movers_.size(); ++m) {
    const int a = movers_[m];
    const Entry& ea = entries_[a];
    if (ea.bigSlot >= 0) {
      // A huge moving box (rare) meets everything by a plain walk.
      for (int b = 0; b < static_cast<int>(entries_.size()); ++b) {
        const Entry& eb = entries_[static_cast<size_t>(b)];
        if (b == a || !eb.placed || !MayPair(ea.filter, eb.filter)) continue;
        if (Overlaps(ea.box, eb.box)) fn(a, b);
      }
      continue;
    }
    for (int cx = ea.cx0; cx <= ea.cx1; ++cx) {
      for (int cz = ea.cz0; cz <= ea.cz1; ++cz) {
        const std::vector<int>& bucket = buckets_[BucketOf(cx, cz)];
        for (size_t k = 0; k < bucket.size(); ++k) {
          const int b = bucket[k];
          const Entry& eb = entries_[static_cast<size_t>(b)];
          if (eb.moverSlot >= 0 && b <= a) continue;  // a moving pair is found from its lower id
          // Both boxes sit in every cell they share; the pair counts in the one holding the
          // low corner of their overlap (other entries of the bucket may be hash neighbours).
          if (std::max(ea.cx0, eb.cx0) != cx || std::max(ea.cz0, eb.cz0) != cz) continue;
          if (!MayPair(ea.filter, eb.filter) || !Overlaps(ea.box, eb.box)) continue;
          fn(a, b);
        }
      }
    }
    for (int b : big_) {
      const Entry& eb = entries_[static_cast<size_t>(b)];
      if (b != a && MayPair(ea.filter, eb.filter) && Overlaps(ea.box, eb.box)) fn(a, b);
    }
  }
}

template <typename Fn>
void TriggerGrid::ForEachAlongSegment(const Vector3& from, const Vector3& to, float radius, Fn&& fn) {
  ++stamp_;
  for (int b : big_)
    if (VisitOnce(b)) fn(b);
  if (!hasBounds_) return;
  // Clip the segment to the placed boxes (grown by the radius) so a cast to infinity walks
  // only the cells that can hold something.
  Vector3 lo = bounds_.min - Vector3(radius), hi = bounds_.max + Vector3(radius);
  Vector3 d = to - from;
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
  const float xLo = std::min(p0.x, p1.x) - r, xHi = std::max(p0.x, p1.x) + r;
  const int cxa = CellOf(xLo), cxb = CellOf(xHi);
  const float dx = p1.x - p0.x, dz = p1.z - p0.z;
  for (int cx = cxa; cx <= cxb; ++cx) {
    const float colLo = static_cast<float>(cx) * kCellSize - r;
    const float colHi = static_cast<float>(cx + 1) * kCellSize + r;
    float zLo, zHi;
    if (std::abs(dx) < 1e-9f) {
      zLo = std::min(p0.z, p1.z);
      zHi = std::max(p0.z, p1.z);
    } else {
      // The segment's z over the part of it whose x lies in [colLo, colHi].
      float sa = Mathf::Clamp01((colLo - p0.x) / dx), sb = Mathf::Clamp01((colHi - p0.x) / dx);
      float za = p0.z + dz * sa, zb = p0.z + dz * sb;
      zLo = std::min(za, zb);
      zHi = std::max(za, zb);
    }
    const int cza = CellOf(zLo - r), czb = CellOf(zHi + r);
    for (int cz = cza; cz <= czb; ++cz) {
      const std::vector<int>& bucket = buckets_[BucketOf(cx, cz)];
      for (size_t k = 0; k < bucket.size(); ++k)
        if (VisitOnce(bucket[k])) fn(bucket[k]);
    }
  }
}
