#pragma once
#include <epoxy/gl.h>

#include <cstddef>

#include "platform/core/math.hpp"
#include "platform/render/builtin_textures.hpp"
#include "platform/render/draw_batch.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/gpu_cache.hpp"
#include "platform/render/render_programs.hpp"

/// Draws a DrawBatch's unlit triangles (billboards, trails, text, the interface): the vertices
/// streamed into one buffer, then one call per range with its texture and clip rectangle.
class UnlitDrawer {
 public:
  UnlitDrawer(const RenderPrograms& programs, BuiltinTextures& builtins, GpuCache& cache, GlRenderer::Stats& stats)
      : programs_(programs), builtins_(builtins), cache_(cache), stats_(stats) {}

  void Init();
  void Destroy();
  /// Draws the batch through mvp, blending and depth as they are set.
  void DrawDynamic(const DrawBatch& batch, const Matrix4x4& mvp);

 private:
  const RenderPrograms& programs_;
  BuiltinTextures& builtins_;
  GpuCache& cache_;
  GlRenderer::Stats& stats_;
  GLuint dynVao_ = 0, dynVbo_ = 0;
  size_t dynCapacity_ = 0;
};
