#pragma once
#include <memory>
#include <vector>

#include "platform/scene/material.hpp"
#include "platform/scene/renderer.hpp"

/// A flat band through a list of points that turns to face the camera (laser, throw arc).
class LineRenderer : public Renderer {
 public:
  LineRenderer() : Renderer(Kind::Line) {}

  /// Drawn unlit with the colour times the material's colour and texture; none is plain white.
  std::shared_ptr<Material> sharedMaterial;
  /// Width in world units at the first and the last point (linear between).
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  /// Points are world positions; otherwise they are local to the Transform.
  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  /// Resizes the list; new points sit at the origin.
  void SetPositionCount(int count);
  /// Sets one point; an index outside the list is ignored.
  void SetPosition(int index, const Vector3& p);
  Vector3 GetPosition(int index) const;
  /// Replaces every point (the list keeps its memory).
  void SetPositions(const Vector3* points, int count);
  void SetPositions(const std::vector<Vector3>& points) { SetPositions(points.data(), static_cast<int>(points.size())); }
  const std::vector<Vector3>& positions() const { return positions_; }
  /// Point i in world space, whichever space the points are kept in.
  Vector3 WorldPosition(int index) const;

 private:
  std::vector<Vector3> positions_;
};
