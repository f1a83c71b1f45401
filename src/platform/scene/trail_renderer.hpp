#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/scene/material.hpp"
#include "platform/scene/renderer.hpp"

/// A fading band behind a moving object (the bullets' trails). It samples its Transform's
/// position once per frame (the engine samples it after LateUpdate); points older than time
/// seconds of game time fall away.
class TrailRenderer : public Renderer {
 public:
  static constexpr int kMaxPoints = 64;

  TrailRenderer() : Renderer(Kind::Trail) { SetShown(true); }
  ~TrailRenderer() override { SetShown(false); }

  std::shared_ptr<Material> sharedMaterial;
  /// Seconds a point lives.
  float time = 0.25f;
  /// A new point is added once the object has moved this far (world units).
  float minVertexDistance = 0.1f;
  float startWidth = 0.3f;
  float endWidth = 0.0f;
  /// Colour at the head (newest point) and at the tail.
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  /// While false no new points are added; the old ones still fade.
  bool emitting = true;

  /// Drops every point at once.
  void Clear() { count_ = 0; }
  /// Adds the current position (when emitting and far enough from the last) and drops
  /// points older than time; now is game time in seconds. The engine calls it each frame.
  void Sample(double now);

  struct Point {
    Vector3 position{0.0f};
    double time = 0.0;
  };
  int pointCount() const { return count_; }
  /// Point i from the oldest (0) to the newest.
  const Point& GetPoint(int i) const { return points_[static_cast<size_t>((head_ + kMaxPoints - count_ + i) % kMaxPoints)]; }

  /// Every live trail.
  static const std::vector<TrailRenderer*>& All() { return Registry<TrailRenderer>::All(); }
  /// The live trails whose objects are shown, in no particular order: the engine's effects step
  /// samples these, so the trails of pooled shots put away cost it nothing.
  static const std::vector<TrailRenderer*>& Shown() { return shown_; }

  void OnHierarchyActiveChanged(bool active) override { SetShown(active); }

 private:
  void SetShown(bool shown);
  static inline std::vector<TrailRenderer*> shown_;
  int shownIndex_ = -1;

  Registry<TrailRenderer>::Entry effectEntry_{this};
  std::array<Point, kMaxPoints> points_{};
  int head_ = 0;  // slot of the next point
  int count_ = 0;
};
