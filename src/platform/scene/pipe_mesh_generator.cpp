/*
 * Copies a line's world points into a reused buffer, rebuilds one mesh in place as a tube along
 * them and hands it to the neighbouring components.
 */
#include "platform/scene/pipe_mesh_generator.hpp"

#include "platform/scene/game_object.hpp"

const std::shared_ptr<Mesh>& PipeMeshGenerator::mesh() {
  if (!mesh_) {
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = "Pipe";
  }
  return mesh_;
}

void PipeMeshGenerator::Rebuild(const LineRenderer& line) {
  scratch_.resize(static_cast<size_t>(line.positionCount()));
  for (int i = 0; i < line.positionCount(); ++i) scratch_[static_cast<size_t>(i)] = line.WorldPosition(i);
  // Going through mesh() creates the mesh on first use, before mesh_ is handed out below.
  mesh()->SetTube(scratch_.data(), static_cast<int>(scratch_.size()), radius, sides);
  if (!gameObject()) return;
  if (auto* f = gameObject()->GetComponent<MeshFilter>()) f->mesh = mesh_;
  if (auto* r = gameObject()->GetComponent<MeshRenderer>()) r->enabled = true;
}
