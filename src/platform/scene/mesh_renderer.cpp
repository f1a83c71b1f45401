/*
 * Resolves what a mesh renderer draws with: its own or the shared material, the final colour and
 * the neighbouring filter's mesh.
 */
#include "platform/scene/mesh_renderer.hpp"

#include "platform/scene/game_object.hpp"

Material* MeshRenderer::material() {
  // Assigning another sharedMaterial later makes the next call clone again.
  if (!hasMaterialInstance()) {
    instance_ = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    sharedMaterial = instance_;
  }
  return sharedMaterial.get();
}

Color MeshRenderer::drawColor() const {
  Color base = sharedMaterial ? sharedMaterial->color : Color::white();
  return block_.GetColor("_Color", base);
}

Mesh* MeshRenderer::mesh() const {
  // A failed lookup is not remembered, so a MeshFilter added later is still found.
  if (!filter_ && gameObject()) filter_ = gameObject()->GetComponent<MeshFilter>();
  return filter_ ? filter_->mesh.get() : nullptr;
}
