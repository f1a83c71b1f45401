/*
 * Holds the points of a line and gives them out in world space, putting up with bad indexes and
 * negative counts.
 */
#include "platform/scene/line_renderer.hpp"

#include "platform/scene/game_object.hpp"

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count)), Vector3(0.0f)); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vector3(0.0f);
}

// points must not lie inside this line's own list, which assign overwrites while reading.
void LineRenderer::SetPositions(const Vector3* points, int count) {
  positions_.assign(points, points + std::max(0, count));
}

Vector3 LineRenderer::WorldPosition(int index) const {
  Vector3 p = GetPosition(index);
  // A line without a GameObject has no Transform to apply, so its points come back as stored.
  return useWorldSpace || !gameObject() ? p : transform()->TransformPoint(p);
}
