#pragma once
#include <memory>

#include "platform/scene/line_renderer.hpp"
#include "platform/scene/mesh.hpp"
#include "platform/scene/mesh_renderer.hpp"

/// Builds a tube along a line's points and draws it with the MeshRenderer on its GameObject
/// (the throw arc drawn in 3D). Add a MeshFilter and a MeshRenderer next to it.
class PipeMeshGenerator : public Component {
 public:
  float radius = 0.15f;
  int sides = 12;

  /// Rebuilds the tube along the line's points, in world space, and enables the renderer.
  /// The tube's GameObject should sit at the origin unturned, so world points draw in place.
  void Rebuild(const LineRenderer& line);
  /// The tube mesh this generator owns (made on first use).
  const std::shared_ptr<Mesh>& mesh();

 private:
  std::shared_ptr<Mesh> mesh_;
  std::vector<Vector3> scratch_;
};
