/*
 * Turns one blended item at a time into textured quads in the world batch. A canvas item is laid
 * out and handed to the canvas drawer, which fills the same batch; any other item is a renderer,
 * and its kind picks the branch. Each branch that draws first chooses the texture and then adds
 * quads in world space, with the camera's axes from the view where the shape must face it. Quads
 * join the batch in call order, so the order of the calls is the order of blending.
 */
#include "platform/render/blended_drawer.hpp"

#include <algorithm>
#include <utility>

#include "platform/scene/line_renderer.hpp"
#include "platform/scene/particle_system.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "platform/scene/text_mesh.hpp"
#include "platform/scene/trail_renderer.hpp"
#include "platform/scene/transform.hpp"
#include "platform/ui/canvas.hpp"

void BlendedDrawer::EmitBlended(const BlendItem& item) {
  // The kind alone tells what the untyped pointer holds, and the casts check nothing: 1 is a
  // Canvas, anything else a Renderer.
  if (item.kind == 1) {
    auto* c = static_cast<Canvas*>(const_cast<void*>(item.object));
    c->UpdateLayout();
    canvases_.EmitCanvasTree(c->transform(), world_);
    return;
  }
  auto* r = static_cast<Renderer*>(const_cast<void*>(item.object));
  const Transform* t = r->transform();
  // Needs at least two points, as it divides by n - 1; both callers leave earlier with fewer. It
  // adds n - 1 quads.
  auto ribbon = [&](int n, auto&& pointAt, auto&& widthAt, auto&& colorAt) {
    // A band through the points that turns to face the camera.
    for (int i = 0; i + 1 < n; ++i) {
      Vector3 a = pointAt(i), b = pointAt(i + 1);
      Vector3 prevA = i > 0 ? pointAt(i - 1) : a, nextB = i + 2 < n ? pointAt(i + 2) : b;
      // The cross product is at right angles to both the band and the line of sight. It vanishes
      // when the band points straight at the camera or has no length, and the camera's right axis
      // then stands in.
      auto side = [&](const Vector3& p, const Vector3& dir) {
        Vector3 s = glm::cross(dir, p - view_.camPos);
        float l = glm::length(s);
        return l > 1e-6f ? s / l : view_.camRight;
      };
      // The direction at a point runs from its previous neighbour to its next. The end of one
      // segment and the start of the following one thus get the same side vector, and the quads
      // meet without a gap at bends.
      Vector3 da = Vec3::Normalized(b - prevA), db = Vec3::Normalized(nextB - a);
      float ua = static_cast<float>(i) / (n - 1), ub = static_cast<float>(i + 1) / (n - 1);
      Vector3 sa = side(a, da) * (widthAt(i) * 0.5f), sb = side(b, db) * (widthAt(i + 1) * 0.5f);
      Color ca = colorAt(i), cb = colorAt(i + 1);
      world_.Quad(MakeVertex(a - sa, ua, 0, ca), MakeVertex(b - sb, ub, 0, cb), MakeVertex(b + sb, ub, 1, cb),
                 MakeVertex(a + sa, ua, 1, ca));
    }
  };
  switch (r->kind()) {
    case Renderer::Kind::Line: {
      auto* lr = static_cast<LineRenderer*>(r);
      int n = lr->positionCount();
      if (n < 2) break;
      const Material* mat = lr->sharedMaterial.get();
      world_.Use(mat ? mat->mainTexture : nullptr, BuiltinTexture::White);
      Color mc = mat ? mat->color : Color::white();
      ribbon(
          n, [&](int i) { return lr->WorldPosition(i); },
          [&](int i) { return Mathf::LerpUnclamped(lr->startWidth, lr->endWidth, static_cast<float>(i) / (n - 1)); },
          [&](int i) { return Color::Mul(Color::Lerp(lr->startColor, lr->endColor, static_cast<float>(i) / (n - 1)), mc); });
      break;
    }
    case Renderer::Kind::Trail: {
      auto* tr = static_cast<TrailRenderer*>(r);
      // A software rasteriser pays for every blended pixel, and where shots swarm their trails
      // are most of the frame: the cheap tier draws the newer half of each trail, tapering to
      // its tail all the same.
      const int first = tier_ == RenderTier::Cheap ? (tr->pointCount() - 1) / 2 : 0;
      // With 9 points the cheap tier has first = 4 and draws the 5 points 4 to 8. With 2 points
      // first is 0, so a trail that can be drawn at all never drops below two points.
      int n = tr->pointCount() - first;
      if (n < 2) break;
      const Material* mat = tr->sharedMaterial.get();
      world_.Use(mat ? mat->mainTexture : nullptr, BuiltinTexture::White);
      Color mc = mat ? mat->color : Color::white();
      // Of the points drawn, the first is the oldest (the tail) and the last the head.
      ribbon(
          n, [&](int i) { return tr->GetPoint(first + i).position; },
          [&](int i) { return Mathf::LerpUnclamped(tr->endWidth, tr->startWidth, static_cast<float>(i) / (n - 1)); },
          [&](int i) { return Color::Mul(Color::Lerp(tr->endColor, tr->startColor, static_cast<float>(i) / (n - 1)), mc); });
      break;
    }
    case Renderer::Kind::Sprite: {
      auto* sr = static_cast<SpriteRenderer*>(r);
      const Sprite* s = sr->sprite.get();
      Vector2 size = s ? s->size() : Vector2(1.0f);
      const Vector2 piv(0.5f);  // sprites are centred on their Transform
      Vector4 uv = s ? s->uvRect() : Vector4(0, 0, 1, 1);
      // Flipping swaps texture coordinates and leaves the corners alone, so the quad keeps its
      // winding.
      if (sr->flipX) std::swap(uv.x, uv.z);
      if (sr->flipY) std::swap(uv.y, uv.w);
      Color c = sr->color;
      if (sr->sharedMaterial) c = Color::Mul(c, sr->sharedMaterial->color);
      world_.Use(s ? s->texture : nullptr, BuiltinTexture::White);
      const Matrix4x4& m = t->localToWorldMatrix();
      // A sprite of size 2 by 1 spans -1 to 1 in x and -0.5 to 0.5 in y before the Transform is
      // applied.
      float x0 = -piv.x * size.x, x1 = x0 + size.x, y0 = -piv.y * size.y, y1 = y0 + size.y;
      auto at = [&](float x, float y, float u, float v) { return MakeVertex(Vector3(m * Vector4(x, y, 0, 1)), u, v, c); };
      world_.Quad(at(x0, y0, uv.x, uv.y), at(x1, y0, uv.z, uv.y), at(x1, y1, uv.z, uv.w), at(x0, y1, uv.x, uv.w));
      break;
    }
    case Renderer::Kind::Particles: {
      auto* ps = static_cast<ParticleSystem*>(r);
      const Material* mat = ps->material.get();
      world_.Use(mat ? mat->mainTexture : nullptr, BuiltinTexture::SoftDot);
      Color mc = mat ? mat->color : Color::white();
      const ParticleSystem::Particle* p = ps->particles();
      for (int i = 0; i < ps->particleCount(); ++i) {
        float life = p[i].age / p[i].lifetime;
        // Size runs from full at birth to sizeAtEnd at death: size 2 with sizeAtEnd 0.5 at half
        // its life gives 0.5 * 2 * 0.75 = 0.75.
        float half = 0.5f * p[i].size * Mathf::LerpUnclamped(1.0f, ps->sizeAtEnd, life);
        Color c = Color::Mul(p[i].color, mc);
        // Alpha holds for the first two thirds of the life and then falls to zero; at life 0.9 the
        // factor is 0.3.
        if (ps->fadeOut) c.a *= Mathf::Clamp01((1.0f - life) * 3.0f);
        Vector3 rx = view_.camRight * half, ry = view_.camUp * half;
        Vector3 q = p[i].position;
        world_.Quad(MakeVertex(q - rx - ry, 0, 0, c), MakeVertex(q + rx - ry, 1, 0, c), MakeVertex(q + rx + ry, 1, 1, c),
                   MakeVertex(q - rx + ry, 0, 1, c));
      }
      break;
    }
    case Renderer::Kind::Text: {
      auto* tm = static_cast<TextMesh*>(r);
      const FontAtlas* f = tm->bold && builtins_.bold ? builtins_.bold.get() : builtins_.font.get();
      if (!f || tm->text.empty()) break;
      TextLayoutParams p;
      // Dividing by the line height makes p.size times lineHeight() equal characterSize; the floor
      // keeps a zero height from dividing.
      p.size = tm->characterSize / std::max(1e-3f, f->lineHeight());
      p.lineSpacing = tm->lineSpacing;
      p.anchorX = AnchorX(tm->anchor);
      p.anchorY = AnchorY(tm->anchor);
      // The texture must belong to the atlas that lays out the text, so it is chosen by comparing
      // f and not by the bold flag, which may have fallen back.
      EmitText(world_, *f, f == builtins_.bold.get() ? BuiltinTexture::FontBold : BuiltinTexture::Font, tm->text, p,
               t->localToWorldMatrix(), tm->color, tm->outlineWidth, tm->outlineColor, glyphs_);
      break;
    }
    case Renderer::Kind::Mesh: break;
  }
}
