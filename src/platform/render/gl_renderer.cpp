#include "platform/render/gl_renderer.hpp"

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/stable_sort.hpp"
#include "platform/render/blended_drawer.hpp"
#include "platform/render/builtin_textures.hpp"
#include "platform/render/camera_view.hpp"
#include "platform/render/canvas_drawer.hpp"
#include "platform/render/cheap_meshes.hpp"
#include "platform/render/draw_batch.hpp"
#include "platform/render/gpu_cache.hpp"
#include "platform/render/mesh_batcher.hpp"
#include "platform/render/render_programs.hpp"
#include "platform/render/render_targets.hpp"
#include "platform/render/scene_items.hpp"
#include "platform/render/scene_lights.hpp"
#include "platform/render/shadow_pass.hpp"
#include "platform/render/unlit_drawer.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/canvas.hpp"

// The renderer's pieces, each in its own file pair, and the frame that runs them in order:
// gather and sort the scene's items, the shadow map, the opaque meshes, the blended meshes,
// the blended world things and world canvases, then the screen canvases, then the resolve of
// the multisampled target. Members that hold references to others come after them.
struct GlRenderer::Impl {
  std::string error;
  bool ok = false;
  Stats stats;
  RenderTierRequest tierRequest = RenderTierRequest::Auto;
  RenderTier tier = RenderTier::Full;
  std::string driverName;

  RenderPrograms programs;
  CheapMeshes cheap;
  CameraView view;
  RenderTargets targets;

  BuiltinTextures builtins;
  GpuCache cache{builtins};
  MeshBatcher batcher{programs, cheap, cache, stats};
  ShadowPass shadow{tier, programs, batcher};
  SceneLights lights{view, shadow, tier};
  SceneItems items{view, cheap, tier};
  UnlitDrawer unlit{programs, builtins, cache, stats};
  int framesSinceSweep = 0;

  // Frame scratch, kept between frames so drawing allocates nothing once warmed up.
  std::vector<GlyphQuad> glyphs;
  DrawBatch world, ui;
  std::vector<BlendItem> blendScratch;
  CanvasDrawer canvasDrawer{builtins, glyphs};
  BlendedDrawer blendedDrawer{view, tier, builtins, canvasDrawer, world, glyphs};

  bool Init();
  void Destroy();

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
  if (!programs.BuildLit(tier, error)) return false;
  cheap.Make();
  if (!programs.BuildDepthAndUnlit(error)) return false;

  batcher.Init();
  unlit.Init();
  builtins.Init();
  world.SetSharedPages(&builtins.pages);
  ui.SetSharedPages(&builtins.pages);

  if (!shadow.Init(error)) return false;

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
  shadow.Destroy();
  batcher.Destroy();
  unlit.Destroy();
  programs.Destroy();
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
    view.LookThrough(*cam, targets.targetH);
    items.Collect(cam);
    MeshBatcher::SortOpaque(items.opaque);
    if (tier == RenderTier::Cheap) batcher.NearRunsFirst(items.opaque);
  }

  lights.FindLights();
  if (cam) shadow.RenderShadows(lights.sun, cam, items.opaque, items.instanceData);
  else shadow.shadowOn = false;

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

    lights.SetLightUniforms(programs.litProgram);
    if (programs.plainProgram != programs.litProgram) lights.SetLightUniforms(programs.plainProgram);
    if (programs.seamProgram != programs.litProgram) lights.SetLightUniforms(programs.seamProgram);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow.shadowTex);
    glActiveTexture(GL_TEXTURE0);
    batcher.DrawBatches(items.opaque, items.instanceData, false, false);

    // Blended meshes, then the unlit world things, all back to front without writing depth.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!items.blendedMeshes.empty()) {
      glUseProgram(programs.litProgram);
      batcher.DrawBatches(items.blendedMeshes, items.instanceData, false, true);
    }
    glDisable(GL_CULL_FACE);
    StableSort(items.blended, blendScratch, [](const BlendItem& a, const BlendItem& b) {
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      return a.depth > b.depth;
    });
    world.Clear();
    bool anyOnTop = false;
    for (const BlendItem& it : items.blended) {
      if (DrawsOnTop(it)) {
        anyOnTop = true;
        continue;
      }
      blendedDrawer.EmitBlended(it);
    }
    unlit.DrawDynamic(world, view.viewProj);
    if (anyOnTop) {
      // Then what must always read (labels), over the whole scene: nothing in it hides them.
      glDisable(GL_DEPTH_TEST);
      world.Clear();
      for (const BlendItem& it : items.blended)
        if (DrawsOnTop(it)) blendedDrawer.EmitBlended(it);
      unlit.DrawDynamic(world, view.viewProj);
      glEnable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_TRUE);
  }

  // The screen canvases, in pixels with the origin at the bottom-left.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (!cam) Canvas::RootsInOrder(items.canvases);
  ui.Clear();
  for (Canvas* c : items.canvases) {
    if (c->renderMode != Canvas::RenderMode::ScreenSpaceOverlay || !c->gameObject()->activeInHierarchy()) continue;
    if (Scene::current && c->gameObject()->scene() != Scene::current) continue;
    for (Transform* child : c->transform()->children()) canvasDrawer.EmitCanvasTree(child, ui);
  }
  int before = stats.drawCalls;
  Matrix4x4 ortho = glm::ortho(0.0f, static_cast<float>(targets.targetW), 0.0f, static_cast<float>(targets.targetH), -10000.0f, 10000.0f);
  unlit.DrawDynamic(ui, ortho);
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
  impl_->lights.ambientSkyRef = &ambientSky;
  impl_->lights.ambientGroundRef = &ambientGround;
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
  impl_->items.opaque.clear();
  impl_->items.blendedMeshes.clear();
  impl_->items.blended.clear();
  impl_->items.canvases.clear();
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

// Waits until the GPU has finished all commands sent so far.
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
