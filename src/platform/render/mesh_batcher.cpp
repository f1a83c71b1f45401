#include "platform/render/mesh_batcher.hpp"

#include <algorithm>

#include "platform/core/stable_sort.hpp"

namespace {
// Materials that differ only in colour and shading draw in one call: both travel per instance.
// What must match is what the draw binds: the texture and its placement.
bool SameLook(const Material* a, const Material* b) {
  return a == b || (a->mainTexture == b->mainTexture && a->mainTextureScale == b->mainTextureScale &&
                    a->mainTextureOffset == b->mainTextureOffset);
}

bool LookBefore(const Material* a, const Material* b) {
  // By made order, not by address: where the heap puts things must not change what draws first.
  const uint64_t ta = a->mainTexture ? a->mainTexture->serial() : 0, tb = b->mainTexture ? b->mainTexture->serial() : 0;
  if (ta != tb) return ta < tb;
  const float ka[4] = {a->mainTextureScale.x, a->mainTextureScale.y, a->mainTextureOffset.x, a->mainTextureOffset.y};
  const float kb[4] = {b->mainTextureScale.x, b->mainTextureScale.y, b->mainTextureOffset.x, b->mainTextureOffset.y};
  return std::lexicographical_compare(ka, ka + 4, kb, kb + 4);
}
}  // namespace

void MeshBatcher::Init() { glGenBuffers(1, &instanceVbo_); }

void MeshBatcher::Destroy() { glDeleteBuffers(1, &instanceVbo_); }

// Runs of opaque items of one mesh and texture, near first within a run (early depth rejection).
// Sorted once a frame, so the shadow pass (which needs only the mesh) and the main pass both
// find them in runs.
void MeshBatcher::SortOpaque(std::vector<MeshItem>& items) {
  std::sort(items.begin(), items.end(), [](const MeshItem& a, const MeshItem& b) {
    // Made order, not address (see LookBefore).
    if (a.mesh->get() != b.mesh->get()) return (*a.mesh)->serial() < (*b.mesh)->serial();
    if (!SameLook(a.material, b.material)) return LookBefore(a.material, b.material);
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.data < b.data;  // the scene's order: a sort that is not stable must not pick
  });
}

void MeshBatcher::BindInstanceAttributes(size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t base = first * sizeof(InstanceData);
  for (int c = 0; c < 4; ++c)
    glVertexAttribPointer(static_cast<GLuint>(3 + c), 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + sizeof(Vector4) * c));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + offsetof(InstanceData, params)));
}

// Uploads the items' instance data in their order (opaque ones come sorted, see SortOpaque) and
// draws each run of one mesh and texture with one instanced call. Blended items are sorted far
// to near here and only merge with neighbours.
void MeshBatcher::DrawBatches(std::vector<MeshItem>& items, const std::vector<InstanceData>& instanceData, bool depthOnly,
                              bool blendPass) {
  if (items.empty()) return;
  if (blendPass)
    StableSort(items, itemScratch_, [](const MeshItem& a, const MeshItem& b) { return a.depth > b.depth; });
  // The shadow pass draws the casters, the main passes what the camera sees.
  auto drawn = [depthOnly](const MeshItem& it) { return depthOnly ? it.castShadows : it.inView; };
  sortedData_.clear();
  for (const MeshItem& it : items)
    if (drawn(it)) sortedData_.push_back(instanceData[it.data]);
  if (sortedData_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  size_t bytes = sortedData_.size() * sizeof(InstanceData);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), sortedData_.data());

  GLuint program = 0;
  size_t written = 0;
  size_t i = 0;
  while (i < items.size()) {
    if (!drawn(items[i])) {
      ++i;
      continue;
    }
    size_t j = i + 1, count = 1;
    for (; j < items.size(); ++j) {
      if (!drawn(items[j])) continue;
      bool same = items[j].mesh->get() == items[i].mesh->get() &&
                  (depthOnly || SameLook(items[j].material, items[i].material));
      if (!same) break;
      ++count;
    }
    GpuMesh* gm = cache_.MeshFor(*items[i].mesh, instanceVbo_);
    if (gm) {
      glBindVertexArray(gm->vao);
      BindInstanceAttributes(written);
      if (!depthOnly) {
        const Material* mat = items[i].material;
        const bool seams = cheap_.IsSeamCube(items[i].mesh->get());
        const GLuint want = mat->mainTexture ? programs_.litProgram : (seams ? programs_.seamProgram : programs_.plainProgram);
        if (want != program) {
          program = want;
          glUseProgram(program);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cache_.TextureFor(mat->mainTexture, BuiltinTexture::White));
        glUniform4f(glGetUniformLocation(program, "uTexST"), mat->mainTextureScale.x, mat->mainTextureScale.y,
                    mat->mainTextureOffset.x, mat->mainTextureOffset.y);
        glUniform1f(glGetUniformLocation(program, "uSeam"), seams ? 0.3f : 0.0f);
        stats_.instances += static_cast<int>(count);
        stats_.meshBatches += 1;
        stats_.triangles += static_cast<long>(gm->indexCount / 3) * static_cast<long>(count);
      }
      glDrawElementsInstanced(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
      stats_.drawCalls += 1;
    }
    written += count;
    i = j;
  }
  glBindVertexArray(0);
}

// Orders the sorted runs of one mesh and texture by their nearest instance, so the near ones
// fill the depth buffer first and a software rasteriser's early depth test skips shading what
// they hide (the floor under the board). The shadow pass would split its runs of one mesh, so
// only the cheap tier, which has none, does this.
void MeshBatcher::NearRunsFirst(std::vector<MeshItem>& opaque) {
  runs_.clear();
  for (size_t i = 0; i < opaque.size();) {
    size_t j = i + 1;
    while (j < opaque.size() && opaque[j].mesh->get() == opaque[i].mesh->get() && SameLook(opaque[j].material, opaque[i].material)) ++j;
    float nearest = 1e30f;
    for (size_t k = i; k < j; ++k)
      if (opaque[k].inView) nearest = std::min(nearest, opaque[k].depth);
    runs_.push_back({i, j, nearest});
    i = j;
  }
  StableSort(runs_, runSortScratch_, [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
  runScratch_.clear();
  for (const Run& r : runs_) runScratch_.insert(runScratch_.end(), opaque.begin() + static_cast<long>(r.begin), opaque.begin() + static_cast<long>(r.end));
  opaque.swap(runScratch_);
}
