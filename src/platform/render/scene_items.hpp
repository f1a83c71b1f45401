#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/camera_view.hpp"
#include "platform/render/cheap_meshes.hpp"
#include "platform/render/render_tier.hpp"
#include "platform/scene/material.hpp"
#include "platform/scene/mesh.hpp"
#include "platform/scene/renderer.hpp"

class Camera;
class Canvas;

/// One mesh instance's data as the lit and depth programs read it, per instance.
struct InstanceData {
  Matrix4x4 model;
  Vector4 color;
  Vector4 params;
};
static_assert(sizeof(InstanceData) == 96);

// One mesh instance waiting to be sorted into batches.
struct MeshItem {
  const std::shared_ptr<Mesh>* mesh;
  const Material* material;
  const std::shared_ptr<Texture2D>* texture;
  float depth;
  uint32_t data;  // index into the frame's instance list
  bool castShadows;
  bool inView;  // inside the camera's frustum; casters outside it still shadow what is in it
};

// A blended world thing waiting to be sorted back to front.
struct BlendItem {
  const void* object;
  int kind;  // 0 renderer, 1 world canvas
  int sortingOrder;
  float depth;
};

/// A renderer that asked to be drawn over the scene (Renderer::drawOnTop).
inline bool DrawsOnTop(const BlendItem& item) {
  return item.kind == 0 && static_cast<const Renderer*>(item.object)->drawOnTop;
}

/// What a frame draws of the current scene, gathered from every visible renderer and canvas:
/// mesh instances (opaque and blended, the cheap tier's stand-ins already swapped in, each
/// marked in view or not), the blended things drawn as unlit triangles, and the root canvases
/// in their order.
struct SceneItems {
  SceneItems(const CameraView& view, const CheapMeshes& cheap, const RenderTier& tier)
      : view_(view), cheap_(cheap), tier_(tier) {}

  // Frame scratch, kept between frames so drawing allocates nothing once warmed up.
  std::vector<InstanceData> instanceData;
  std::vector<MeshItem> opaque, blendedMeshes;
  std::vector<BlendItem> blended;
  std::vector<Canvas*> canvases;

  /// Gathers the frame's items as seen from the view (taken from cam beforehand).
  void Collect(const Camera* cam);

 private:
  void AddMesh(const std::shared_ptr<Mesh>* mesh, const Material* mat, const Matrix4x4& model, const Color& color,
               bool castShadows, bool receiveShadows);

  const CameraView& view_;
  const CheapMeshes& cheap_;
  const RenderTier& tier_;
};
