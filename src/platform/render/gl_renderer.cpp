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
#include "platform/render/camera_view.hpp"
#include "platform/render/cheap_meshes.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/render/gpu_cache.hpp"
#include "platform/render/mesh_batcher.hpp"
#include "platform/render/render_programs.hpp"
#include "platform/render/render_targets.hpp"
#include "platform/render/scene_items.hpp"
#include "platform/render/scene_lights.hpp"
#include "platform/render/shadow_pass.hpp"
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
Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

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
  GLuint dynVao = 0, dynVbo = 0;
  size_t dynCapacity = 0;

  RenderTargets targets;

  BuiltinTextures builtins;
  GpuCache cache{builtins};
  MeshBatcher batcher{programs, cheap, cache, stats};
  ShadowPass shadow{tier, programs, batcher};
  SceneLights lights{view, shadow, tier};
  SceneItems items{view, cheap, tier};
  int framesSinceSweep = 0;

  // Frame scratch, kept between frames so drawing allocates nothing once warmed up.
  std::vector<GlyphQuad> glyphs;
  DrawBatch world, ui;
  std::vector<BlendItem> blendScratch;

  bool Init();
  void Destroy();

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
  if (!programs.Build(tier, error)) return false;
  cheap.Make();

  batcher.Init();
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
  glDeleteBuffers(1, &dynVbo);
  glDeleteVertexArrays(1, &dynVao);
  programs.Destroy();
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
        Vector3 s = glm::cross(dir, p - view.camPos);
        float l = glm::length(s);
        return l > 1e-6f ? s / l : view.camRight;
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
        Vector3 rx = view.camRight * half, ry = view.camUp * half;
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
    for (const BlendItem& it : items.blended) EmitBlended(it);
    DrawDynamic(world, view.viewProj);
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
