#pragma once
#include <memory>

#include "platform/scene/component.hpp"
#include "platform/scene/mesh.hpp"

/// Holds the mesh a MeshRenderer on the same GameObject draws.
class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {}
  /// Shared between every filter that points at it; none draws nothing.
  std::shared_ptr<Mesh> mesh;
};
