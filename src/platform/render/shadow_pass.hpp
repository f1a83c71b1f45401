#pragma once
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/mesh_batcher.hpp"
#include "platform/render/render_programs.hpp"
#include "platform/render/render_tier.hpp"
#include "platform/render/scene_items.hpp"

class Camera;
class Light;

/// The sun's shadow map: the casters' depth seen from the first directional light, in a box
/// fitted to the casters and cut to what the camera sees out to a shadow distance. Only the
/// full tier draws it; the cheap tier keeps a tiny map for the sampler and never draws into it.
struct ShadowPass {
  static constexpr int kShadowSizeFull = 2048;
  static constexpr int kShadowSizeCheap = 16;  // allocated for the sampler, never drawn into

  ShadowPass(const RenderTier& tier, const RenderPrograms& programs, MeshBatcher& batcher)
      : tier_(tier), programs_(programs), batcher_(batcher) {}

  int shadowSize = kShadowSizeFull;
  GLuint shadowFbo = 0, shadowTex = 0;
  Matrix4x4 lightViewProj{1.0f};
  bool shadowOn = false;  // whether this frame has a shadow map to read
  float shadowTexelWorld = 0.05f;  // a texel's width in world units

  /// Makes the map and its target; false with error set when the driver cannot draw into it.
  bool Init(std::string& error);
  void Destroy();
  /// Draws the casters among the sorted opaque items into the map, or sets shadowOn false.
  void RenderShadows(const Light* sun, const Camera* cam, std::vector<MeshItem>& opaque,
                     const std::vector<InstanceData>& instanceData);

 private:
  const RenderTier& tier_;
  const RenderPrograms& programs_;
  MeshBatcher& batcher_;
};
