/*
 * Keeps the list of shown trails and records each trail's recent path in a fixed ring of points.
 */
#include "platform/scene/trail_renderer.hpp"

#include "platform/scene/game_object.hpp"

void TrailRenderer::SetShown(bool shown) {
  if (shown == (shownIndex_ >= 0)) return;
  if (shown) {
    shownIndex_ = static_cast<int>(shown_.size());
    shown_.push_back(this);
    return;
  }
  TrailRenderer* last = shown_.back();
  shown_[static_cast<size_t>(shownIndex_)] = last;
  // When this is the last entry it writes its own index back, so the -1 must come after.
  last->shownIndex_ = shownIndex_;
  shown_.pop_back();
  shownIndex_ = -1;
}

void TrailRenderer::Sample(double now) {
  while (count_ > 0 && now - GetPoint(0).time > static_cast<double>(time)) --count_;
  if (!emitting || !gameObject()) return;
  Vector3 p = transform()->position();
  if (count_ > 0) {
    // The newest point follows the object until it has moved far enough for a new one.
    Point& newest = points_[static_cast<size_t>((head_ + kMaxPoints - 1) % kMaxPoints)];
    // Measured from the second-newest point, since the newest moves along and slow motion would
    // otherwise never add one.
    if (count_ > 1 && glm::length(p - GetPoint(count_ - 2).position) < minVertexDistance) {
      newest.position = p;
      newest.time = now;
      return;
    }
  }
  points_[static_cast<size_t>(head_)] = {p, now};
  head_ = (head_ + 1) % kMaxPoints;
  if (count_ < kMaxPoints) ++count_;
}
