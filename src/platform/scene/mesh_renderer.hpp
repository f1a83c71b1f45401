#pragma once
#include <memory>

#include "platform/scene/material.hpp"
#include "platform/scene/mesh_filter.hpp"
#include "platform/scene/renderer.hpp"

/// Draws the mesh of the MeshFilter on its GameObject with a material. Renderers with the same
/// mesh, material and texture are drawn together in one instanced call, colour overrides included.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() : Renderer(Kind::Mesh) {}
  explicit MeshRenderer(std::shared_ptr<Material> m) : Renderer(Kind::Mesh), sharedMaterial(std::move(m)) {}

  /// The material this renderer draws with; shared, so a change shows on every user at once.
  std::shared_ptr<Material> sharedMaterial;
  /// This renderer's own material: on first call a copy of sharedMaterial replaces it, so
  /// changes stay on this renderer (and it no longer batches with the old material's users).
  Material* material();
  /// Whether sharedMaterial is the renderer's own copy made by material().
  bool hasMaterialInstance() const { return instance_ && instance_ == sharedMaterial; }

  /// Overrides ("_Color") for this renderer only, on top of the shared material.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  /// Shortcut for a property block with "_Color" set.
  void SetColorOverride(const Color& c) { block_.SetColor("_Color", c); }
  void ClearColorOverride() { block_.Clear(); }
  bool hasColorOverride() const { return block_.hasColor(); }
  /// The colour it is drawn with: the override, else the material's "_Color".
  Color drawColor() const;

  /// Whether the directional light's shadows fall on it.
  bool receiveShadows = true;

  /// The mesh of the MeshFilter on the same GameObject (looked up once, then cached).
  Mesh* mesh() const;

 private:
  std::shared_ptr<Material> instance_;
  MaterialPropertyBlock block_;
  mutable MeshFilter* filter_ = nullptr;
};
