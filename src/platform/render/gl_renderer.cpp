#include "platform/render/gl_renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/stable_sort.hpp"
#include "platform/render/draw_batch.hpp"
#include "platform/render/builtin_textures.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/render/gpu_cache.hpp"
#include "platform/render/render_programs.hpp"
#include "platform/render/render_targets.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/light.hpp"
#include "platform/scene/line_renderer.hpp"
#include "platform/scene/mesh_renderer.hpp"
#include "platform/scene/particle_system.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/scene/text_mesh.hpp"
#include "platform/scene/trail_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/button_focus.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace {

constexpr int kShadowSizeFull = 2048;
// The width of the cheap tier's stand-in for a unit rounded cube (see seamCube).
constexpr float kSeamCubeWidth = 0.9f;
constexpr float kSmallSpherePixels = 6.0f;
constexpr float kTinySpherePixels = 3.0f;
constexpr int kShadowSizeCheap = 16;  // allocated for the sampler, never drawn into
constexpr float kShadowDistance = 120.0f;

// The game's frame is left-handed (+z forward); OpenGL's eye space looks down -z. Mirroring z
// after the world-to-camera transform is the one place the two meet.
const Matrix4x4 kFlipZ = glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f));

struct InstanceData {
  Matrix4x4 model;
  Vector4 color;
  Vector4 params;
};
static_assert(sizeof(InstanceData) == 96);

// The faces of a box mesh whose outward normals point to the camera's side of each axis (bit i
// of side set: the + side of axis i). A face on the far side of an axis from the camera faces
// away from it whatever the projection, so leaving it out changes no pixel.
std::shared_ptr<Mesh> FacesTowards(const Mesh& box, int side) {
  auto out = std::make_shared<Mesh>();
  out->name = box.name + " facing " + std::to_string(side);
  std::vector<int> remap(box.vertices.size(), -1);
  auto keeps = [&](uint32_t v) {
    const Vector3& n = box.normals[v];
    for (int axis = 0; axis < 3; ++axis)
      if (std::abs(n[axis]) > 0.5f && (n[axis] > 0.0f) != ((side >> axis & 1) != 0)) return false;
    return true;
  };
  for (size_t t = 0; t + 2 < box.triangles.size(); t += 3) {
    if (!keeps(box.triangles[t]) || !keeps(box.triangles[t + 1]) || !keeps(box.triangles[t + 2])) continue;
    for (size_t k = t; k < t + 3; ++k) {
      const uint32_t v = box.triangles[k];
      if (remap[v] < 0) {
        remap[v] = static_cast<int>(out->vertices.size());
        out->vertices.push_back(box.vertices[v]);
        out->normals.push_back(box.normals[v]);
        out->uv.push_back(box.uv[v]);
      }
      out->triangles.push_back(static_cast<uint32_t>(remap[v]));
    }
  }
  out->RecalculateBounds();
  return out;
}

// Which side of each of a box's own axes the camera is on, as FacesTowards takes it: the signs
// of the camera's position in the box's frame, read off the inverse's rows (cofactors over the
// determinant), so rotated, scaled and sheared boxes alike get their faces right.
int SideOfCamera(const Matrix4x4& model, const Vector3& camPos) {
  const Vector3 m0(model[0]), m1(model[1]), m2(model[2]);
  const Vector3 d = camPos - Vector3(model[3]);
  const float det = glm::dot(m0, glm::cross(m1, m2));
  const float local[3] = {glm::dot(d, glm::cross(m1, m2)) * det, glm::dot(d, glm::cross(m2, m0)) * det,
                          glm::dot(d, glm::cross(m0, m1)) * det};
  return (local[0] > 0.0f ? 1 : 0) | (local[1] > 0.0f ? 2 : 0) | (local[2] > 0.0f ? 4 : 0);
}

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

Vector4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

struct GlRenderer::Impl {
  std::string error;
  bool ok = false;
  Stats stats;
  RenderTierRequest tierRequest = RenderTierRequest::Auto;
  RenderTier tier = RenderTier::Full;
  std::string driverName;
  int shadowSize = kShadowSizeFull;

  RenderPrograms programs;
  // The cheap tier draws the rounded cube as a plain one of its own (a quarter of the chamfered
  // stand-in's triangles, and none of its thin ones), a little narrower, so that neighbours
  // keep a groove between them where the board's dark rims show as the rounded edges let
  // them; the fragment shader darkens the faces towards their edges.
  const Mesh* roundedCube = nullptr;
  std::shared_ptr<Mesh> seamCube;
  // The same cube with only the three faces that can face a camera on one side of each of its
  // axes (bit i set: the camera is on the + side of axis i): the others would only be culled
  // after their vertices had been lit, half of a board's vertex work on a software rasteriser.
  std::shared_ptr<Mesh> seamCubeFacing[8];
  bool IsSeamCube(const Mesh* m) const {
    for (const auto& f : seamCubeFacing)
      if (m == f.get()) return true;
    return m == seamCube.get();
  }
  // And spheres a few pixels across (shots seen from afar) with few triangles: under
  // kSmallSpherePixels of radius 36, under kTinySpherePixels 8, which still read as round.
  const Mesh* sphere = nullptr;
  std::shared_ptr<Mesh> smallSphere, tinySphere;
  float pixelsPerUnit = 1.0f;  // a unit's height in pixels at a depth of one
  GLuint instanceVbo = 0;
  size_t instanceCapacity = 0;
  GLuint dynVao = 0, dynVbo = 0;
  size_t dynCapacity = 0;

  RenderTargets targets;
  GLuint shadowFbo = 0, shadowTex = 0;

  BuiltinTextures builtins;
  GpuCache cache{builtins};
  int framesSinceSweep = 0;

  // Frame scratch, kept between frames so drawing allocates nothing once warmed up.
  std::vector<InstanceData> instanceData;
  std::vector<InstanceData> sortedData;
  std::vector<MeshItem> opaque, blendedMeshes;
  std::vector<BlendItem> blended;
  std::vector<Canvas*> canvases;
  std::vector<GlyphQuad> glyphs;
  DrawBatch world, ui;

  Matrix4x4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
  Vector4 frustum[6];  // the view's planes, inside where dot(plane, (p, 1)) >= 0
  std::vector<MeshItem> runScratch;
  struct Run {
    size_t begin, end;
    float nearest;
  };
  std::vector<Run> runs;
  // Buffers the frame's stable sorts reuse.
  std::vector<Run> runSortScratch;
  std::vector<MeshItem> itemScratch;
  std::vector<BlendItem> blendScratch;
  Vector3 camPos{0.0f}, camRight{1, 0, 0}, camUp{0, 1, 0}, camForward{0, 0, 1};
  Matrix4x4 lightViewProj{1.0f};
  bool shadowOn = false;
  float shadowTexelWorld = 0.05f;
  const Color* ambientSkyRef = nullptr;
  const Color* ambientGroundRef = nullptr;

  bool Init();
  void Destroy();

  void Collect(const Camera* cam);
  void AddMesh(const std::shared_ptr<Mesh>* mesh, const Material* mat, const Matrix4x4& model, const Color& color,
               bool castShadows, bool receiveShadows);
  void RenderShadows(const Light* sun, const Camera* cam);
  void NearRunsFirst();
  void SetLightUniforms(GLuint program, const Light* sun, const Light* spot);
  void DrawBatches(std::vector<MeshItem>& items, bool depthOnly, bool blended);
  void BindInstanceAttributes(size_t firstInstance);
  void EmitBlended(const BlendItem& item);
  void EmitCanvasTree(Transform* t, DrawBatch& batch);
  void DrawDynamic(const DrawBatch& batch, const Matrix4x4& mvp);
  void Frame();
};

bool GlRenderer::Impl::Init() {
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return false;
  }
  if (const GLubyte* name = glGetString(GL_RENDERER)) driverName = reinterpret_cast<const char*>(name);
  tier = RenderTiers::Choose(tierRequest, driverName);
  shadowSize = tier == RenderTier::Cheap ? kShadowSizeCheap : kShadowSizeFull;
  if (!programs.Build(tier, error)) return false;
  roundedCube = Mesh::BuiltIn(Mesh::Primitive::RoundedCube).get();
  seamCube = Mesh::CreateCube();
  for (Vector3& v : seamCube->vertices) v.x *= kSeamCubeWidth, v.z *= kSeamCubeWidth;
  seamCube->RecalculateBounds();
  for (int side = 0; side < 8; ++side) seamCubeFacing[side] = FacesTowards(*seamCube, side);
  sphere = Mesh::BuiltIn(Mesh::Primitive::Sphere).get();
  smallSphere = Mesh::CreateSphere(6, 4);
  tinySphere = Mesh::CreateSphere(4, 2);

  glGenBuffers(1, &instanceVbo);
  glGenVertexArrays(1, &dynVao);
  glGenBuffers(1, &dynVbo);
  glBindVertexArray(dynVao);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynVertex), reinterpret_cast<void*>(offsetof(DynVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DynVertex), reinterpret_cast<void*>(offsetof(DynVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DynVertex), reinterpret_cast<void*>(offsetof(DynVertex, r)));
  glBindVertexArray(0);

  builtins.Init();
  world.SetSharedPages(&builtins.pages);
  ui.SetSharedPages(&builtins.pages);

  // The shadow map: depth compared in the sampler, bilinear so each tap is already soft.
  glGenTextures(1, &shadowTex);
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the shadow map target is not supported";
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  // The first mipmaps made for a texture whose sides are not powers of two cost llvmpipe about
  // 65 ms (it builds the code for them), the next ones about 1 ms: made once here, that cost
  // comes with the start instead of the frame that first shows such a texture (the first
  // thrown die).
  const std::vector<uint8_t> warmUp(6 * 4 * 4, 255);
  GLuint warmTexture = MakeTexture(6, 4, warmUp.data(), true);
  glDeleteTextures(1, &warmTexture);
  return true;
}

void GlRenderer::Impl::Destroy() {
  cache.Destroy();
  targets.DestroyTargets();
  builtins.Destroy();
  glDeleteTextures(1, &shadowTex);
  glDeleteFramebuffers(1, &shadowFbo);
  GLuint bufs[] = {instanceVbo, dynVbo};
  glDeleteBuffers(2, bufs);
  glDeleteVertexArrays(1, &dynVao);
  programs.Destroy();
}

void GlRenderer::Impl::AddMesh(const std::shared_ptr<Mesh>* mesh, const Material* mat, const Matrix4x4& model,
                               const Color& color, bool castShadows, bool receiveShadows) {
  static const Material kDefault;
  if (!mat) mat = &kDefault;
  // The bounding sphere, for culling against the view's planes and the size on screen.
  const Bounds& b = (*mesh)->bounds;
  const Vector3 centre(model * Vector4(b.center, 1.0f));
  const float scale = std::sqrt(std::max({glm::dot(Vector3(model[0]), Vector3(model[0])), glm::dot(Vector3(model[1]), Vector3(model[1])),
                                          glm::dot(Vector3(model[2]), Vector3(model[2]))}));
  const float radius = glm::length(b.extents) * scale;
  if (tier == RenderTier::Cheap && *mesh) {
    const float depthOfCentre = glm::dot(centre - camPos, camForward);
    // A sphere's own radius on screen (the bounding box's half diagonal is sqrt 3 times it).
    const float sphereRadius = b.extents.x * scale;
    const float pixels = depthOfCentre > 0.0f ? sphereRadius * pixelsPerUnit / depthOfCentre : 1e30f;
    if (mesh->get() == roundedCube) mesh = &seamCubeFacing[SideOfCamera(model, camPos)];
    else if (mesh->get() == sphere && pixels < kTinySpherePixels) mesh = &tinySphere;
    else if (mesh->get() == sphere && pixels < kSmallSpherePixels) mesh = &smallSphere;
    else if ((*mesh)->lowDetail) mesh = &(*mesh)->lowDetail;
  }
  bool inView = true;
  for (const Vector4& p : frustum) inView = inView && glm::dot(Vector3(p), centre) + p.w >= -radius;
  const uint32_t index = static_cast<uint32_t>(instanceData.size());
  const float unlit = mat->shading == Material::Shading::Unlit ? 1.0f : 0.0f;
  instanceData.push_back({model, ToVec(color), Vector4(receiveShadows ? 1.0f : 0.0f, unlit, 0, 0)});
  Vector3 pos(model[3]);
  float depth = glm::dot(pos - camPos, camForward);
  MeshItem item{mesh, mat, &mat->mainTexture, depth, index, castShadows, inView};
  (mat->transparent ? blendedMeshes : opaque).push_back(item);
}

void GlRenderer::Impl::Collect(const Camera* cam) {
  instanceData.clear();
  opaque.clear();
  blendedMeshes.clear();
  blended.clear();
  const Scene* scene = Scene::current;
  for (Renderer* r : Renderer::All()) {
    if (!r->isVisible() || (scene && r->gameObject()->scene() != scene)) continue;
    const Transform* t = r->transform();
    switch (r->kind()) {
      case Renderer::Kind::Mesh: {
        auto* mr = static_cast<MeshRenderer*>(r);
        if (!mr->mesh()) break;
        const MeshFilter* f = mr->gameObject()->GetComponent<MeshFilter>();
        AddMesh(&f->mesh, mr->sharedMaterial.get(), t->localToWorldMatrix(), mr->drawColor(), mr->castShadows,
                mr->receiveShadows);
        break;
      }
      case Renderer::Kind::Particles: {
        auto* ps = static_cast<ParticleSystem*>(r);
        if (ps->mesh) {
          // Lit copies of a mesh (cube debris): instanced like any other mesh.
          const ParticleSystem::Particle* p = ps->particles();
          for (int i = 0; i < ps->particleCount(); ++i) {
            float life = p[i].age / p[i].lifetime;
            float size = p[i].size * Mathf::LerpUnclamped(1.0f, ps->sizeAtEnd, life);
            Matrix4x4 m = MakeTRS(p[i].position, Quat::AngleAxis(p[i].rotation, p[i].spinAxis), Vector3(size));
            Color c = p[i].color;
            if (ps->material) c = Mul(c, ps->material->color);
            AddMesh(&ps->mesh, ps->material.get(), m, c, false, true);
          }
        } else if (ps->particleCount() > 0) {
          blended.push_back({r, 0, r->sortingOrder, glm::dot(t->position() - camPos, camForward)});
        }
        break;
      }
      default:
        blended.push_back({r, 0, r->sortingOrder, glm::dot(t->position() - camPos, camForward)});
        break;
    }
  }
  Canvas::RootsInOrder(canvases);
  for (Canvas* c : canvases) {
    if (c->renderMode != Canvas::RenderMode::WorldSpace || !c->gameObject()->activeInHierarchy()) continue;
    if (scene && c->gameObject()->scene() != scene) continue;
    blended.push_back({c, 1, c->sortingOrder, glm::dot(c->transform()->position() - camPos, camForward)});
  }
}

void GlRenderer::Impl::BindInstanceAttributes(size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  const size_t base = first * sizeof(InstanceData);
  for (int c = 0; c < 4; ++c)
    glVertexAttribPointer(static_cast<GLuint>(3 + c), 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + sizeof(Vector4) * c));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + offsetof(InstanceData, params)));
}

namespace {
// Materials that differ only in colour and shading draw in one call: both travel per instance.
// What must match is what the draw binds: the texture and its placement.
bool SameLook(const Material* a, const Material* b) {
  return a == b || (a->mainTexture == b->mainTexture && a->mainTextureScale == b->mainTextureScale &&
                    a->mainTextureOffset == b->mainTextureOffset);
}

bool LookBefore(const Material* a, const Material* b) {
  if (a->mainTexture.get() != b->mainTexture.get()) return a->mainTexture.get() < b->mainTexture.get();
  const float ka[4] = {a->mainTextureScale.x, a->mainTextureScale.y, a->mainTextureOffset.x, a->mainTextureOffset.y};
  const float kb[4] = {b->mainTextureScale.x, b->mainTextureScale.y, b->mainTextureOffset.x, b->mainTextureOffset.y};
  return std::lexicographical_compare(ka, ka + 4, kb, kb + 4);
}

// Runs of opaque items of one mesh and texture, near first within a run (early depth rejection).
// Sorted once a frame, so the shadow pass (which needs only the mesh) and the main pass both
// find them in runs.
void SortOpaque(std::vector<MeshItem>& items) {
  std::sort(items.begin(), items.end(), [](const MeshItem& a, const MeshItem& b) {
    if (a.mesh->get() != b.mesh->get()) return a.mesh->get() < b.mesh->get();
    if (!SameLook(a.material, b.material)) return LookBefore(a.material, b.material);
    return a.depth < b.depth;
  });
}
}  // namespace

// Uploads the items' instance data in their order (opaque ones come sorted, see SortOpaque) and
// draws each run of one mesh and texture with one instanced call. Blended items are sorted far
// to near here and only merge with neighbours.
void GlRenderer::Impl::DrawBatches(std::vector<MeshItem>& items, bool depthOnly, bool blendPass) {
  if (items.empty()) return;
  if (blendPass)
    StableSort(items, itemScratch, [](const MeshItem& a, const MeshItem& b) { return a.depth > b.depth; });
  // The shadow pass draws the casters, the main passes what the camera sees.
  auto drawn = [depthOnly](const MeshItem& it) { return depthOnly ? it.castShadows : it.inView; };
  sortedData.clear();
  for (const MeshItem& it : items)
    if (drawn(it)) sortedData.push_back(instanceData[it.data]);
  if (sortedData.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  size_t bytes = sortedData.size() * sizeof(InstanceData);
  if (bytes > instanceCapacity) {
    instanceCapacity = std::max(bytes, instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), sortedData.data());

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
    GpuMesh* gm = cache.MeshFor(*items[i].mesh, instanceVbo);
    if (gm) {
      glBindVertexArray(gm->vao);
      BindInstanceAttributes(written);
      if (!depthOnly) {
        const Material* mat = items[i].material;
        const bool seams = IsSeamCube(items[i].mesh->get());
        const GLuint want = mat->mainTexture ? programs.litProgram : (seams ? programs.seamProgram : programs.plainProgram);
        if (want != program) {
          program = want;
          glUseProgram(program);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cache.TextureFor(mat->mainTexture, BuiltinTexture::White));
        glUniform4f(glGetUniformLocation(program, "uTexST"), mat->mainTextureScale.x, mat->mainTextureScale.y,
                    mat->mainTextureOffset.x, mat->mainTextureOffset.y);
        glUniform1f(glGetUniformLocation(program, "uSeam"), seams ? 0.3f : 0.0f);
        stats.instances += static_cast<int>(count);
        stats.meshBatches += 1;
        stats.triangles += static_cast<long>(gm->indexCount / 3) * static_cast<long>(count);
      }
      glDrawElementsInstanced(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
      stats.drawCalls += 1;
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
void GlRenderer::Impl::NearRunsFirst() {
  runs.clear();
  for (size_t i = 0; i < opaque.size();) {
    size_t j = i + 1;
    while (j < opaque.size() && opaque[j].mesh->get() == opaque[i].mesh->get() && SameLook(opaque[j].material, opaque[i].material)) ++j;
    float nearest = 1e30f;
    for (size_t k = i; k < j; ++k)
      if (opaque[k].inView) nearest = std::min(nearest, opaque[k].depth);
    runs.push_back({i, j, nearest});
    i = j;
  }
  StableSort(runs, runSortScratch, [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
  runScratch.clear();
  for (const Run& r : runs) runScratch.insert(runScratch.end(), opaque.begin() + static_cast<long>(r.begin), opaque.begin() + static_cast<long>(r.end));
  opaque.swap(runScratch);
}

void GlRenderer::Impl::RenderShadows(const Light* sun, const Camera* cam) {
  shadowOn = false;
  if (tier == RenderTier::Cheap) return;  // the cheap tier's lighting has no shadow map
  if (!sun || sun->shadows == Light::Shadows::None || sun->shadowStrength <= 0.0f) return;
  const Quaternion rot = sun->transform()->rotation();
  const Quaternion inv = Quat::Inverse(rot);
  // Light-space box of the casters (by bounding spheres), cut to what the camera can see.
  Vector3 lo(1e30f), hi(-1e30f);
  int casters = 0;
  for (const MeshItem& it : opaque) {
    if (!it.castShadows) continue;
    const Matrix4x4& m = instanceData[it.data].model;
    const Bounds& b = (*it.mesh)->bounds;
    Vector3 c(m * Vector4(b.center, 1.0f));
    float scale = std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
    float radius = glm::length(b.extents) * scale;
    Vector3 l = inv * c;
    lo = glm::min(lo, l - Vector3(radius));
    hi = glm::max(hi, l + Vector3(radius));
    ++casters;
  }
  if (!casters) return;
  // The camera's view out to the shadow distance, in light space.
  float tanY = cam->halfTangentY(), tanX = cam->halfTangentX();
  float far = std::min(cam->farClipPlane, kShadowDistance);
  Vector3 vlo(1e30f), vhi(-1e30f);
  const Transform* ct = cam->transform();
  for (float d : {cam->nearClipPlane, far})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        Vector3 w = ct->TransformPoint(Vector3(sx * tanX * d, sy * tanY * d, d));
        Vector3 l = inv * w;
        vlo = glm::min(vlo, l);
        vhi = glm::max(vhi, l);
      }
  lo.x = std::max(lo.x, vlo.x);
  lo.y = std::max(lo.y, vlo.y);
  hi.x = std::min(hi.x, vhi.x);
  hi.y = std::min(hi.y, vhi.y);
  if (hi.x <= lo.x || hi.y <= lo.y) return;
  lo.z -= 1.0f;
  hi.z += 1.0f;

  Matrix4x4 lightView = kFlipZ * glm::mat4_cast(inv);
  Matrix4x4 lightProj = glm::ortho(lo.x, hi.x, lo.y, hi.y, lo.z, hi.z);
  lightViewProj = lightProj * lightView;
  shadowTexelWorld = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(shadowSize);

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glViewport(0, 0, shadowSize, shadowSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(programs.depthProgram);
  glUniformMatrix4fv(glGetUniformLocation(programs.depthProgram, "uLightViewProj"), 1, GL_FALSE, &lightViewProj[0][0]);
  DrawBatches(opaque, true, false);
  glDisable(GL_POLYGON_OFFSET_FILL);
  shadowOn = true;
}

void GlRenderer::Impl::EmitCanvasTree(Transform* t, DrawBatch& batch) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  for (const auto& comp : go->components()) {
    if (auto* img = dynamic_cast<Image*>(comp.get())) {
      if (!img->isVisible()) continue;
      Color tint = Color::white();
      const Button* b = go->GetComponent<Button>();
      if (b && b->graphic() == img) tint = b->stateTint();
      EmitImage(batch, *img, t->localToWorldMatrix(), tint);
      if (b && b->graphic() == img && ButtonFocus::IsFocused(b)) {
        // The keyboard or controller focus: a bright frame with a dark edge, seen on any colour.
        const RectTransform::Rect r = img->rectTransform()->rect();
        EmitFrame(batch, r.min() - Vector2(6.0f), r.max() + Vector2(6.0f), 6.0f, t->localToWorldMatrix(), Color(0.1f, 0.1f, 0.15f, 1.0f));
        EmitFrame(batch, r.min(), r.max(), 6.0f, t->localToWorldMatrix(), Color::white());
      }
    } else if (auto* txt = dynamic_cast<Text*>(comp.get())) {
      if (!txt->isVisible() || !txt->rectTransform()) continue;
      const FontAtlas* f = txt->bold && builtins.bold ? builtins.bold.get() : builtins.font.get();
      if (!f) continue;
      RectTransform::Rect r = txt->rectTransform()->rect();
      TextLayoutParams p;
      p.size = txt->fontSize;
      p.lineSpacing = txt->lineSpacing;
      p.boxX = r.x;
      p.boxY = r.y;
      p.boxWidth = r.width;
      p.boxHeight = r.height;
      p.anchorX = AnchorX(txt->alignment);
      p.anchorY = AnchorY(txt->alignment);
      p.wrap = txt->wrap;
      Color c = txt->color;
      if (const Button* b = go->GetComponentInParent<Button>(); b && b->graphic() == txt) c = Mul(c, b->stateTint());
      EmitText(batch, *f, f == builtins.bold.get() ? BuiltinTexture::FontBold : BuiltinTexture::Font, txt->text, p,
               t->localToWorldMatrix(), c, txt->outlineWidth, txt->outlineColor, glyphs);
    }
  }
  // A mask on a screen canvas keeps what lies under it inside its rectangle.
  const RectMask2D* mask = go->GetComponent<RectMask2D>();
  const RectTransform* maskRect = mask ? go->GetComponent<RectTransform>() : nullptr;
  const Vector4 outer = batch.clip();
  if (maskRect && maskRect->canvas() && maskRect->canvas()->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) {
    Vector3 corners[4];
    maskRect->GetWorldCorners(corners);
    float x0 = corners[0].x, y0 = corners[0].y, x1 = corners[2].x, y1 = corners[2].y;
    if (outer.z >= 0.0f) {
      x0 = std::max(x0, outer.x);
      y0 = std::max(y0, outer.y);
      x1 = std::min(x1, outer.x + outer.z);
      y1 = std::min(y1, outer.y + outer.w);
    }
    batch.SetClip(Vector4(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)));
  }
  for (Transform* c : t->children()) EmitCanvasTree(c, batch);
  batch.SetClip(outer);
}

void GlRenderer::Impl::EmitBlended(const BlendItem& item) {
  if (item.kind == 1) {
    auto* c = static_cast<Canvas*>(const_cast<void*>(item.object));
    c->UpdateLayout();
    EmitCanvasTree(c->transform(), world);
    return;
  }
  auto* r = static_cast<Renderer*>(const_cast<void*>(item.object));
  const Transform* t = r->transform();
  auto ribbon = [&](int n, auto&& pointAt, auto&& widthAt, auto&& colorAt) {
    // A band through the points that turns to face the camera.
    for (int i = 0; i + 1 < n; ++i) {
      Vector3 a = pointAt(i), b = pointAt(i + 1);
      Vector3 prevA = i > 0 ? pointAt(i - 1) : a, nextB = i + 2 < n ? pointAt(i + 2) : b;
      auto side = [&](const Vector3& p, const Vector3& dir) {
        Vector3 s = glm::cross(dir, p - camPos);
        float l = glm::length(s);
        return l > 1e-6f ? s / l : camRight;
      };
      Vector3 da = Vec3::Normalized(b - prevA), db = Vec3::Normalized(nextB - a);
      float ua = static_cast<float>(i) / (n - 1), ub = static_cast<float>(i + 1) / (n - 1);
      Vector3 sa = side(a, da) * (widthAt(i) * 0.5f), sb = side(b, db) * (widthAt(i + 1) * 0.5f);
      Color ca = colorAt(i), cb = colorAt(i + 1);
      world.Quad(MakeVertex(a - sa, ua, 0, ca), MakeVertex(b - sb, ub, 0, cb), MakeVertex(b + sb, ub, 1, cb),
                 MakeVertex(a + sa, ua, 1, ca));
    }
  };
  switch (r->kind()) {
    case Renderer::Kind::Line: {
      auto* lr = static_cast<LineRenderer*>(r);
      int n = lr->positionCount();
      if (n < 2) break;
      const Material* mat = lr->sharedMaterial.get();
      world.Use(mat ? mat->mainTexture : nullptr, BuiltinTexture::White);
      Color mc = mat ? mat->color : Color::white();
      ribbon(
          n, [&](int i) { return lr->WorldPosition(i); },
          [&](int i) { return Mathf::LerpUnclamped(lr->startWidth, lr->endWidth, static_cast<float>(i) / (n - 1)); },
          [&](int i) { return Mul(Color::Lerp(lr->startColor, lr->endColor, static_cast<float>(i) / (n - 1)), mc); });
      break;
    }
    case Renderer::Kind::Trail: {
      auto* tr = static_cast<TrailRenderer*>(r);
      // A software rasteriser pays for every blended pixel, and where shots swarm their trails
      // are most of the frame: the cheap tier draws the newer half of each trail, tapering to
      // its tail all the same.
      const int first = tier == RenderTier::Cheap ? (tr->pointCount() - 1) / 2 : 0;
      int n = tr->pointCount() - first;
      if (n < 2) break;
      const Material* mat = tr->sharedMaterial.get();
      world.Use(mat ? mat->mainTexture : nullptr, BuiltinTexture::White);
      Color mc = mat ? mat->color : Color::white();
      // Of the points drawn, the first is the oldest (the tail) and the last the head.
      ribbon(
          n, [&](int i) { return tr->GetPoint(first + i).position; },
          [&](int i) { return Mathf::LerpUnclamped(tr->endWidth, tr->startWidth, static_cast<float>(i) / (n - 1)); },
          [&](int i) { return Mul(Color::Lerp(tr->endColor, tr->startColor, static_cast<float>(i) / (n - 1)), mc); });
      break;
    }
    case Renderer::Kind::Sprite: {
      auto* sr = static_cast<SpriteRenderer*>(r);
      const Sprite* s = sr->sprite.get();
      Vector2 size = s ? s->size() : Vector2(1.0f);
      const Vector2 piv(0.5f);  // sprites are centred on their Transform
      Vector4 uv = s ? s->uvRect() : Vector4(0, 0, 1, 1);
      if (sr->flipX) std::swap(uv.x, uv.z);
      if (sr->flipY) std::swap(uv.y, uv.w);
      Color c = sr->color;
      if (sr->sharedMaterial) c = Mul(c, sr->sharedMaterial->color);
      world.Use(s ? s->texture : nullptr, BuiltinTexture::White);
      const Matrix4x4& m = t->localToWorldMatrix();
      float x0 = -piv.x * size.x, x1 = x0 + size.x, y0 = -piv.y * size.y, y1 = y0 + size.y;
      auto at = [&](float x, float y, float u, float v) { return MakeVertex(Vector3(m * Vector4(x, y, 0, 1)), u, v, c); };
      world.Quad(at(x0, y0, uv.x, uv.y), at(x1, y0, uv.z, uv.y), at(x1, y1, uv.z, uv.w), at(x0, y1, uv.x, uv.w));
      break;
    }
    case Renderer::Kind::Particles: {
      auto* ps = static_cast<ParticleSystem*>(r);
      const Material* mat = ps->material.get();
      world.Use(mat ? mat->mainTexture : nullptr, BuiltinTexture::SoftDot);
      Color mc = mat ? mat->color : Color::white();
      const ParticleSystem::Particle* p = ps->particles();
      for (int i = 0; i < ps->particleCount(); ++i) {
        float life = p[i].age / p[i].lifetime;
        float half = 0.5f * p[i].size * Mathf::LerpUnclamped(1.0f, ps->sizeAtEnd, life);
        Color c = Mul(p[i].color, mc);
        if (ps->fadeOut) c.a *= Mathf::Clamp01((1.0f - life) * 3.0f);
        Vector3 rx = camRight * half, ry = camUp * half;
        Vector3 q = p[i].position;
        world.Quad(MakeVertex(q - rx - ry, 0, 0, c), MakeVertex(q + rx - ry, 1, 0, c), MakeVertex(q + rx + ry, 1, 1, c),
                   MakeVertex(q - rx + ry, 0, 1, c));
      }
      break;
    }
    case Renderer::Kind::Text: {
      auto* tm = static_cast<TextMesh*>(r);
      const FontAtlas* f = tm->bold && builtins.bold ? builtins.bold.get() : builtins.font.get();
      if (!f || tm->text.empty()) break;
      TextLayoutParams p;
      p.size = tm->characterSize / std::max(1e-3f, f->lineHeight());
      p.lineSpacing = tm->lineSpacing;
      p.anchorX = AnchorX(tm->anchor);
      p.anchorY = AnchorY(tm->anchor);
      EmitText(world, *f, f == builtins.bold.get() ? BuiltinTexture::FontBold : BuiltinTexture::Font, tm->text, p,
               t->localToWorldMatrix(), tm->color, tm->outlineWidth, tm->outlineColor, glyphs);
      break;
    }
    case Renderer::Kind::Mesh: break;
  }
}

void GlRenderer::Impl::DrawDynamic(const DrawBatch& batch, const Matrix4x4& mvp) {
  if (batch.vertices().empty()) return;
  glBindVertexArray(dynVao);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
  size_t bytes = batch.vertices().size() * sizeof(DynVertex);
  if (bytes > dynCapacity) dynCapacity = std::max(bytes, dynCapacity * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch.vertices().data());
  glUseProgram(programs.unlitProgram);
  glUniformMatrix4fv(glGetUniformLocation(programs.unlitProgram, "uMVP"), 1, GL_FALSE, &mvp[0][0]);
  glUniform1i(glGetUniformLocation(programs.unlitProgram, "uTex"), 0);
  builtins.UploadAtlas();
  glActiveTexture(GL_TEXTURE0);
  for (const DrawRange& r : batch.ranges()) {
    if (!r.count) continue;
    if (r.clip.z < 0.0f) {
      glDisable(GL_SCISSOR_TEST);
    } else {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(r.clip.x)), static_cast<GLint>(std::floor(r.clip.y)),
                static_cast<GLsizei>(std::ceil(r.clip.z)), static_cast<GLsizei>(std::ceil(r.clip.w)));
    }
    glBindTexture(GL_TEXTURE_2D, cache.TextureFor(r.texture, r.builtin));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
    stats.drawCalls += 1;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

// The camera, light and shadow uniforms of a lit program (it is left in use).
void GlRenderer::Impl::SetLightUniforms(GLuint program, const Light* sun, const Light* spot) {
  glUseProgram(program);
  auto loc = [&](const char* n) { return glGetUniformLocation(program, n); };
  glUniformMatrix4fv(loc("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
  Matrix4x4 bias = glm::translate(Matrix4x4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4x4(1.0f), Vector3(0.5f));
  Matrix4x4 shadowMatrix = bias * lightViewProj;
  glUniformMatrix4fv(loc("uShadowMatrix"), 1, GL_FALSE, &shadowMatrix[0][0]);
  glUniform1f(loc("uNormalOffset"), shadowOn ? shadowTexelWorld * 1.5f : 0.0f);
  glUniform1i(loc("uTex"), 0);
  glUniform1i(loc("uShadow"), 1);
  Vector3 sunDir = sun ? sun->transform()->forward() : Vec3::Normalized(Vector3(0.3f, -1.0f, 0.5f));
  Color sunColor = sun ? sun->color : Color(0.0f, 0.0f, 0.0f);
  float sunI = sun ? sun->intensity * 0.5f : 0.0f;
  glUniform3f(loc("uSunDir"), sunDir.x, sunDir.y, sunDir.z);
  glUniform3f(loc("uSunColor"), sunColor.r * sunI, sunColor.g * sunI, sunColor.b * sunI);
  glUniform1f(loc("uShadowOn"), shadowOn ? 1.0f : 0.0f);
  glUniform1f(loc("uShadowStrength"), sun ? Mathf::Clamp01(sun->shadowStrength) : 0.0f);
  // Soft shadows: 3 x 3 bilinear taps 1.5 texels apart, a smooth edge for a ninth of the cost of a wide kernel.
  glUniform1f(loc("uShadowTexel"), 1.5f / static_cast<float>(shadowSize));
  const bool soft = sun && sun->shadows == Light::Shadows::Soft && tier == RenderTier::Full;
  glUniform1i(loc("uPcf"), soft ? 1 : 0);
  glUniform3f(loc("uSky"), ambientSkyRef->r, ambientSkyRef->g, ambientSkyRef->b);
  glUniform3f(loc("uGround"), ambientGroundRef->r, ambientGroundRef->g, ambientGroundRef->b);
  glUniform3f(loc("uCamPos"), camPos.x, camPos.y, camPos.z);
  if (spot) {
    Vector3 sp = spot->transform()->position(), sd = spot->transform()->forward();
    float outer = std::cos(Mathf::Clamp(spot->spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    float inner = std::cos(Mathf::Clamp(spot->spotAngle, 1.0f, 179.0f) * 0.35f * Mathf::Deg2Rad);
    float k = std::max(0.0f, spot->intensity) * 0.09f;
    glUniform3f(loc("uSpotPos"), sp.x, sp.y, sp.z);
    glUniform3f(loc("uSpotDir"), sd.x, sd.y, sd.z);
    glUniform3f(loc("uSpotColor"), spot->color.r * k, spot->color.g * k, spot->color.b * k);
    glUniform2f(loc("uSpotCos"), outer, inner);
    glUniform1f(loc("uSpotRange"), spot->range);
  } else {
    glUniform3f(loc("uSpotColor"), 0, 0, 0);
    glUniform1f(loc("uSpotRange"), 1.0f);
  }
}

void GlRenderer::Impl::Frame() {
  stats = {};
  targets.EnsureTargets(Screen::width, Screen::height, tier);
  builtins.atlas.ReclaimIfFull();
  Canvas::UpdateAllLayouts();
  if (++framesSinceSweep >= 600) {
    framesSinceSweep = 0;
    cache.Sweep();
  }

  const Camera* cam = Camera::main;
  if (cam && (!cam->gameObject() || !cam->gameObject()->activeInHierarchy() || !cam->enabled())) cam = nullptr;
  Color bg = cam ? cam->backgroundColor : Color(0.12f, 0.13f, 0.16f, 1.0f);

  if (cam) {
    const Transform* ct = cam->transform();
    camPos = ct->position();
    camForward = ct->forward();
    camRight = ct->right();
    camUp = ct->up();
    view = kFlipZ * cam->worldToCameraMatrix();
    proj = cam->projectionMatrix();
    viewProj = proj * view;
    pixelsPerUnit = 0.5f * static_cast<float>(targets.targetH) * proj[1][1];  // the lens's zoom included
    // Each plane is a sum or difference of the matrix's last row and another.
    const Matrix4x4 t = glm::transpose(viewProj);
    for (int k = 0; k < 3; ++k) {
      frustum[2 * k] = t[3] + t[k];
      frustum[2 * k + 1] = t[3] - t[k];
    }
    for (Vector4& p : frustum) p /= std::max(1e-12f, glm::length(Vector3(p)));
    Collect(cam);
    SortOpaque(opaque);
    if (tier == RenderTier::Cheap) NearRunsFirst();
  }

  const Light* sun = nullptr;
  const Light* spot = nullptr;
  for (const Light* l : Light::All()) {
    if (!l->isVisible() || (Scene::current && l->gameObject()->scene() != Scene::current)) continue;
    if (l->type == Light::Type::Directional && !sun) sun = l;
    if (l->type == Light::Type::Spot && !spot) spot = l;
  }
  if (cam) RenderShadows(sun, cam);
  else shadowOn = false;

  glBindFramebuffer(GL_FRAMEBUFFER, targets.msFbo ? targets.msFbo : targets.resolveFbo);
  glViewport(0, 0, targets.targetW, targets.targetH);
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (cam) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // After the z mirror, the game's clockwise front faces wind counter-clockwise.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);

    SetLightUniforms(programs.litProgram, sun, spot);
    if (programs.plainProgram != programs.litProgram) SetLightUniforms(programs.plainProgram, sun, spot);
    if (programs.seamProgram != programs.litProgram) SetLightUniforms(programs.seamProgram, sun, spot);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glActiveTexture(GL_TEXTURE0);
    DrawBatches(opaque, false, false);

    // Blended meshes, then the unlit world things, all back to front without writing depth.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!blendedMeshes.empty()) {
      glUseProgram(programs.litProgram);
      DrawBatches(blendedMeshes, false, true);
    }
    glDisable(GL_CULL_FACE);
    StableSort(blended, blendScratch, [](const BlendItem& a, const BlendItem& b) {
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      return a.depth > b.depth;
    });
    world.Clear();
    for (const BlendItem& it : blended) EmitBlended(it);
    DrawDynamic(world, viewProj);
    glDepthMask(GL_TRUE);
  }

  // The screen canvases, in pixels with the origin at the bottom-left.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (!cam) Canvas::RootsInOrder(canvases);
  ui.Clear();
  for (Canvas* c : canvases) {
    if (c->renderMode != Canvas::RenderMode::ScreenSpaceOverlay || !c->gameObject()->activeInHierarchy()) continue;
    if (Scene::current && c->gameObject()->scene() != Scene::current) continue;
    for (Transform* child : c->transform()->children()) EmitCanvasTree(child, ui);
  }
  int before = stats.drawCalls;
  Matrix4x4 ortho = glm::ortho(0.0f, static_cast<float>(targets.targetW), 0.0f, static_cast<float>(targets.targetH), -10000.0f, 10000.0f);
  DrawDynamic(ui, ortho);
  stats.uiDrawCalls = stats.drawCalls - before;
  glDisable(GL_BLEND);

  if (targets.msFbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targets.msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targets.resolveFbo);
    glBlitFramebuffer(0, 0, targets.targetW, targets.targetH, 0, 0, targets.targetW, targets.targetH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlRenderer::GlRenderer(RenderTierRequest tier) : impl_(std::make_unique<Impl>()) {
  impl_->tierRequest = tier;
  impl_->ambientSkyRef = &ambientSky;
  impl_->ambientGroundRef = &ambientGround;
  impl_->ok = impl_->Init();
  if (!impl_->ok) Log::Error("renderer: " + impl_->error);
}

GlRenderer::~GlRenderer() { impl_->Destroy(); }

bool GlRenderer::ok() const { return impl_->ok; }
const std::string& GlRenderer::error() const { return impl_->error; }
const GlRenderer::Stats& GlRenderer::stats() const { return impl_->stats; }
RenderTier GlRenderer::tier() const { return impl_->tier; }
const std::string& GlRenderer::driverName() const { return impl_->driverName; }

void GlRenderer::OnSceneTeardown() {
  impl_->builtins.atlas.ResetGameTextures();
  impl_->opaque.clear();
  impl_->blendedMeshes.clear();
  impl_->blended.clear();
  impl_->canvases.clear();
  impl_->world.Clear();
  impl_->ui.Clear();
}

void GlRenderer::Render() {
  if (impl_->ok) impl_->Frame();
}

bool GlRenderer::BindFrameForOverlay(int& width, int& height) {
  if (!impl_->ok || !impl_->targets.resolveFbo) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, impl_->targets.resolveFbo);
  glViewport(0, 0, impl_->targets.targetW, impl_->targets.targetH);
  width = impl_->targets.targetW;
  height = impl_->targets.targetH;
  return true;
}

void GlRenderer::Present(int windowWidth, int windowHeight) {
  if (!impl_->ok || !impl_->targets.resolveFbo) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->targets.resolveFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  glBlitFramebuffer(0, 0, impl_->targets.targetW, impl_->targets.targetH, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Finish() const {
  if (impl_->ok) glFinish();
}

Texture2D GlRenderer::ReadPixels() const {
  if (!impl_->ok || !impl_->targets.resolveFbo) return Texture2D();
  Texture2D out(impl_->targets.targetW, impl_->targets.targetH);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->targets.resolveFbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, impl_->targets.targetW, impl_->targets.targetH, GL_RGBA, GL_UNSIGNED_BYTE, out.mutablePixels().data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The frame is opaque; blending may leave partial alpha behind, which a PNG would keep.
  auto& px = out.mutablePixels();
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return out;
}
