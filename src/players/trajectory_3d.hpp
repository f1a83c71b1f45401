#pragma once
#include <memory>

#include "platform/scene/behaviour.hpp"

class LineRenderer;
class Mesh;
class MeshRenderer;

/// Draws the user's throw arc as a tube along the arc's points instead of a flat line.
class Trajectory3D : public Behaviour {
 public:
  static inline Trajectory3D* Instance = nullptr;

  /// The tube's radius in world units.
  float radius = 0.18f;
  /// Draws the tube (the mesh renderer on this object, with the mesh of its filter).
  MeshRenderer* pmg = nullptr;

  /// Shows the tube, rebuilt along the line's points.
  void UpdateStep(LineRenderer* _lineRenderer);
  void Hide();

  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<Mesh> mesh_;
};
