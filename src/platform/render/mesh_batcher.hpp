#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "platform/render/cheap_meshes.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/gpu_cache.hpp"
#include "platform/render/render_programs.hpp"
#include "platform/render/scene_items.hpp"

/// Draws mesh items instanced: runs of one mesh and look go out in one call, their per-instance
/// data (matrix, colour, shading flags) streamed into one buffer each pass. It also orders the
/// opaque items into those runs, once a frame, for the shadow pass and the main pass alike.
class MeshBatcher {
 public:
  MeshBatcher(const RenderPrograms& programs, const CheapMeshes& cheap, GpuCache& cache, GlRenderer::Stats& stats)
      : programs_(programs), cheap_(cheap), cache_(cache), stats_(stats) {}

  void Init();
  void Destroy();
  /// Sorts opaque items into runs of one mesh and look, near first within a run.
  static void SortOpaque(std::vector<MeshItem>& items);
  /// Puts the runs whose nearest item is nearer first (the cheap tier's order).
  void NearRunsFirst(std::vector<MeshItem>& opaque);
  /// Draws the items: depthOnly for the shadow pass (casters, with the depth program already in
  /// use), blendPass for blended items (sorted far to near here first).
  void DrawBatches(std::vector<MeshItem>& items, const std::vector<InstanceData>& instanceData, bool depthOnly,
                   bool blendPass);

 private:
  struct Run {
    size_t begin, end;
    float nearest;
  };
  void BindInstanceAttributes(size_t first);

  const RenderPrograms& programs_;
  const CheapMeshes& cheap_;
  GpuCache& cache_;
  GlRenderer::Stats& stats_;
  GLuint instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  // Frame scratch, kept between frames so drawing allocates nothing once warmed up.
  std::vector<InstanceData> sortedData_;
  std::vector<MeshItem> runScratch_;
  std::vector<Run> runs_;
  // Buffers the frame's stable sorts reuse.
  std::vector<Run> runSortScratch_;
  std::vector<MeshItem> itemScratch_;
};
