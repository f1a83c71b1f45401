/*
 * Builds the triangle lists for one pass of unlit drawing and works out the geometry of images,
 * focus frames and text. Each Emit function picks its texture with Use, turns local corners into
 * vertices through the caller's matrix, and hands them to Quad or Triangle, which append to the
 * last range. Use also settles where the picture sits on the shared page, so it has to run before
 * the vertices that need it. Draw order is append order: what is emitted later lies on top.
 */
#include "platform/render/draw_batch.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace {
// Rounds to the nearest byte, so 0.5 becomes 128; the clamp comes first because a float outside
// 0..255 cannot be cast to a byte.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }


// An axis-aligned piece of an image: rectangle and matching texture rectangle.
struct Piece {
  // In the widget's local units, before the matrix.
  Vector2 p0, p1;  // bottom-left, top-right
  Vector2 t0, t1;
};

void EmitPiece(DrawBatch& b, const Piece& q, const Matrix4x4& m, const Color& c) {
  auto at = [&](float x, float y, float u, float v) {
    Vector4 w = m * Vector4(x, y, 0.0f, 1.0f);
    return MakeVertex(Vector3(w), u, v, c);
  };
  // Nine-slicing gives pieces of no width or height when a border is zero or two borders meet;
  // they add no vertices.
  if (q.p1.x <= q.p0.x || q.p1.y <= q.p0.y) return;
  b.Quad(at(q.p0.x, q.p0.y, q.t0.x, q.t0.y), at(q.p1.x, q.p0.y, q.t1.x, q.t0.y), at(q.p1.x, q.p1.y, q.t1.x, q.t1.y),
         at(q.p0.x, q.p1.y, q.t0.x, q.t1.y));
}

// Cuts a piece to the box [lo, hi], keeping its texture mapping.
bool Clip(Piece& q, const Vector2& lo, const Vector2& hi) {
  // Works on a copy, so a piece that misses the box on the second axis is left as it was.
  Piece r = q;
  for (int a = 0; a < 2; ++a) {
    float span = q.p1[a] - q.p0[a];
    if (span <= 0.0f) return false;
    float n0 = std::max(q.p0[a], lo[a]), n1 = std::min(q.p1[a], hi[a]);
    if (n1 <= n0) return false;
    float tspan = q.t1[a] - q.t0[a];
    // The texture is cut by the same share as the rectangle: a piece from 0 to 100 with u from 0
    // to 1, cut to 25..100, keeps u from 0.25 to 1.
    r.t0[a] = q.t0[a] + tspan * (n0 - q.p0[a]) / span;
    r.t1[a] = q.t0[a] + tspan * (n1 - q.p0[a]) / span;
    r.p0[a] = n0;
    r.p1[a] = n1;
  }
  q = r;
  return true;
}

// How far a ray from c, inside or on the rectangle, goes along d before it leaves. Each axis gives
// the distance to the edge it heads for and the nearest wins: from the middle of a 100 by 100
// square along (0.6, 0.8), x allows 83.3 and y 62.5, so 62.5. An axis the ray hardly moves along
// is left out, which avoids dividing by nearly zero.
float RayToRect(const Vector2& c, const Vector2& d, const Vector2& lo, const Vector2& hi) {
  float t = 1e30f;
  if (d.x > 1e-7f) t = std::min(t, (hi.x - c.x) / d.x);
  if (d.x < -1e-7f) t = std::min(t, (lo.x - c.x) / d.x);
  if (d.y > 1e-7f) t = std::min(t, (hi.y - c.y) / d.y);
  if (d.y < -1e-7f) t = std::min(t, (lo.y - c.y) / d.y);
  return std::max(0.0f, t);
}
}  // namespace

DynVertex MakeVertex(const Vector3& p, float u, float v, const Color& c) {
  return {p.x, p.y, p.z, u, v, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// The page setting survives, and so does the vectors' memory. With no range left, the next
// triangle has to open one, through Use or by Triangle's own default.
void DrawBatch::Clear() {
  vertices_.clear();
  ranges_.clear();
  clip_ = kNoClip;
}

// A missing texture, or one without size, counts as the fallback picture when pages are in use. If
// the page does not take a game texture, onPage_ stays false and its coordinates go through
// unchanged.
void DrawBatch::Use(const std::shared_ptr<Texture2D>& texture, BuiltinTexture fallback) {
  onPage_ = false;
  if (!pages_ || !pages_->atlas) {
    UseRange(texture, fallback);
    return;
  }
  if (texture && texture->width() > 0 && texture->height() > 0) {
    onPage_ = pages_->atlas->Find(texture, rect_);
  } else {
    onPage_ = true;
    switch (fallback) {
      case BuiltinTexture::Font: rect_ = pages_->font; break;
      case BuiltinTexture::FontBold: rect_ = pages_->bold; break;
      case BuiltinTexture::RoundedCorner: rect_ = pages_->corner; break;
      case BuiltinTexture::SoftDot: rect_ = pages_->dot; break;
      case BuiltinTexture::White:
      case BuiltinTexture::Atlas: rect_ = pages_->white; break;
    }
  }
  // The range is the same whichever picture was chosen, so white, then font, then white again
  // stays one range and only rect_ changes.
  if (onPage_) UseRange(kNoTexture, BuiltinTexture::Atlas);
  else UseRange(texture, fallback);
}

// For a picture at u 0.2 to 0.4 on the page, 0.5 becomes 0.3 and 1.3 stops at 0.4, so a neighbour
// on the page never shows. A texture meant to repeat would not do so here.
DynVertex DrawBatch::Mapped(const DynVertex& v) const {
  DynVertex out = v;
  // Clamped to the picture, as its own texture's edge clamping would.
  out.u = rect_.u0 + Mathf::Clamp01(v.u) * (rect_.u1 - rect_.u0);
  out.v = rect_.v0 + Mathf::Clamp01(v.v) * (rect_.v1 - rect_.v0);
  return out;
}

void DrawBatch::UseRange(const std::shared_ptr<Texture2D>& texture, BuiltinTexture fallback) {
  // The builtin counts only when there is no game texture, since a range with a texture does not
  // use it.
  auto same = [&](const DrawRange& r) {
    return r.texture == texture && (texture || r.builtin == fallback) && r.clip == clip_;
  };
  if (!ranges_.empty()) {
    if (same(ranges_.back())) return;
    if (ranges_.back().count == 0) {
      // A range that got nothing: drop it, and carry on with the one before when it matches.
      ranges_.pop_back();
      if (!ranges_.empty() && same(ranges_.back())) return;
    }
  }
  DrawRange r;
  r.texture = texture;
  r.builtin = fallback;
  r.clip = clip_;
  // Ranges follow each other without gaps: a dropped range had no vertices, so the new one starts
  // where the last kept one ends.
  r.first = static_cast<uint32_t>(vertices_.size());
  ranges_.push_back(std::move(r));
}

// Coordinates are moved onto the page here, at append time, because rect_ may change while the
// range stays open.
void DrawBatch::Triangle(const DynVertex& a, const DynVertex& b, const DynVertex& c) {
  if (ranges_.empty()) Use(BuiltinTexture::White);
  if (onPage_) {
    vertices_.push_back(Mapped(a));
    vertices_.push_back(Mapped(b));
    vertices_.push_back(Mapped(c));
  } else {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
  }
  // Counts vertices, not triangles.
  ranges_.back().count += 3;
}

// The corners must go round the outline, as both triangles share the diagonal a-c; in another
// order the quad would fold over itself.
void DrawBatch::Quad(const DynVertex& a, const DynVertex& b, const DynVertex& c, const DynVertex& d) {
  Triangle(a, b, c);
  Triangle(a, c, d);
}

void RadialFillPolygon(const Vector2& lo, const Vector2& hi, const Vector2& center, float startDeg, float sweepDeg,
                       bool cw, std::vector<Vector2>& out) {
  sweepDeg = Mathf::Clamp(sweepDeg, 0.0f, 360.0f);
  if (sweepDeg <= 0.0f) return;
  auto dirAt = [&](float rel) {
    float a = (startDeg + (cw ? -rel : rel)) * Mathf::Deg2Rad;
    return Vector2(std::cos(a), std::sin(a));
  };
  // Sweep positions (degrees from the start) of the wedge's edges and of the corners inside it.
  std::array<float, 6> rels{};
  // Room for six: the two edges of the wedge and at most four corners.
  int n = 0;
  rels[n++] = 0.0f;
  const Vector2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  for (const Vector2& k : corners) {
    Vector2 d = k - center;
    // A quarter fill turns round a corner of the rectangle, and that corner has no direction from
    // itself.
    if (glm::length(d) < 1e-6f) continue;
    float ang = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    float rel = cw ? startDeg - ang : ang - startDeg;
    rel = Mathf::Repeat(rel, 360.0f);
    // A corner lying on an edge of the wedge is left out, since that edge's own ray already ends
    // there.
    if (rel > 1e-4f && rel < sweepDeg - 1e-4f) rels[n++] = rel;
  }
  rels[n++] = sweepDeg;
  // The corners were found in the rectangle's order, but the fan needs them in sweep order; an
  // insertion sort is enough for six.
  for (int i = 1; i < n; ++i)
    for (int k = i; k > 0 && rels[k - 1] > rels[k]; --k) std::swap(rels[k - 1], rels[k]);
  // In a 100 by 100 square turned round its middle, a start of -90 and a sweep of 90
  // counter-clockwise give the positions 0, 45 and 90, so the points are the centre, (50,0),
  // (100,0) and (100,50). Without the corner at 45 the fan would cut straight across it.
  out.push_back(center);
  for (int i = 0; i < n; ++i) {
    Vector2 d = dirAt(rels[i]);
    out.push_back(center + d * RayToRect(center, d, lo, hi));
  }
}

void EmitFrame(DrawBatch& batch, const Vector2& lo, const Vector2& hi, float w, const Matrix4x4& m, const Color& color) {
  batch.Use(BuiltinTexture::White);
  const Vector2 olo = lo - Vector2(w), ohi = hi + Vector2(w);
  // The bottom and top strips take the corners and the side strips fit between them, so nothing
  // overlaps and a translucent colour is not blended twice.
  const Piece sides[4] = {{olo, {ohi.x, lo.y}, {0, 0}, {1, 1}},
                          {{olo.x, hi.y}, ohi, {0, 0}, {1, 1}},
                          {{olo.x, lo.y}, {lo.x, hi.y}, {0, 0}, {1, 1}},
                          {{hi.x, lo.y}, {ohi.x, hi.y}, {0, 0}, {1, 1}}};
  for (const Piece& p : sides) EmitPiece(batch, p, m, color);
}

void EmitImage(DrawBatch& batch, const Image& image, const Matrix4x4& m, const Color& tint) {
  const RectTransform* rt = image.rectTransform();
  if (!rt) return;
  RectTransform::Rect r = rt->rect();
  Vector2 lo = r.min(), hi = r.max();
  const Color color = Color::Mul(image.color, tint);
  // Leaves before Use, so an invisible image opens no range.
  if (color.a <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;

  const Sprite* sprite = image.sprite.get();
  Vector4 uv = sprite ? sprite->uvRect() : Vector4(0, 0, 1, 1);
  using FM = Image::FillMethod;
  // A full radial image is not treated as radial, so it keeps its rounded corners and goes out as
  // pieces.
  const bool radial = image.type == Image::Type::Filled && image.fillAmount < 1.0f &&
                      image.fillMethod != FM::Horizontal && image.fillMethod != FM::Vertical;
  // Rounded corners come from nine-slicing a rounded texture; a radial fan cannot slice, so a
  // radially filled plain image stays square.
  bool rounded = !sprite && image.cornerRadius > 0.0f && !radial;
  if (sprite && sprite->texture) batch.Use(sprite->texture);
  else batch.Use(rounded ? BuiltinTexture::RoundedCorner : BuiltinTexture::White);

  if (sprite && image.preserveAspect && image.type != Image::Type::Sliced && sprite->rect.w > 0.0f) {
    float aspect = sprite->rect.z / sprite->rect.w;
    Vector2 c = (lo + hi) * 0.5f;
    float w = r.width, h = r.height;
    // Shrinks the side that is too long and stays centred: a square sprite in 200 by 100 is drawn
    // 100 by 100, from x 50 to 150.
    if (w / h > aspect) w = h * aspect;
    else h = w / aspect;
    lo = c - Vector2(w, h) * 0.5f;
    hi = c + Vector2(w, h) * 0.5f;
  }

  // The image as axis-aligned pieces: one, or nine for slicing and rounded corners.
  std::array<Piece, 9> pieces;
  int count = 0;
  Vector4 border(0.0f);  // display size: left, bottom, right, top
  Vector4 tborder(0.0f);  // the same in texture coordinates
  if (rounded) {
    // Capped at half the shorter side, so opposite corners meet at most: a radius of 16 on a strip
    // 20 high becomes 10.
    float rad = std::min(image.cornerRadius, 0.5f * std::min(hi.x - lo.x, hi.y - lo.y));
    border = Vector4(rad);
    // 64 of 132 texels on each side, which leaves 4 in the middle to stretch.
    float t = static_cast<float>(DrawBatch::kCornerTexRadius) / DrawBatch::kCornerTexSize;
    tborder = Vector4(t);
  } else if (sprite && image.type == Image::Type::Sliced && glm::length(sprite->border) > 0.0f) {
    // Texels to display units: 100 pixels per unit gives 1, 200 gives 0.5.
    float unit = 100.0f / std::max(1e-3f, sprite->pixelsPerUnit);
    border = sprite->border * unit;
    float sx = (hi.x - lo.x) / std::max(1e-3f, border.x + border.z), sy = (hi.y - lo.y) / std::max(1e-3f, border.y + border.w);
    // One factor for all four borders keeps the corners' shape: borders of 80 together in a width
    // of 60 shrink to 0.75. The texture borders are not shrunk, so corners are scaled down, not
    // cropped.
    float shrink = std::min({1.0f, sx, sy});
    border *= shrink;
    float tw = sprite->texture ? static_cast<float>(sprite->texture->width()) : 1.0f;
    float th = sprite->texture ? static_cast<float>(sprite->texture->height()) : 1.0f;
    tborder = {sprite->border.x / tw, sprite->border.y / th, sprite->border.z / tw, sprite->border.w / th};
  }
  if (border == Vector4(0.0f)) {
    pieces[count++] = {lo, hi, {uv.x, uv.y}, {uv.z, uv.w}};
  } else {
    // The lines of the nine-slice grid. Corner cells keep the border's size and the cells between
    // stretch with the image.
    const float xs[4] = {lo.x, lo.x + border.x, hi.x - border.z, hi.x};
    const float ys[4] = {lo.y, lo.y + border.y, hi.y - border.w, hi.y};
    const float us[4] = {uv.x, uv.x + tborder.x, uv.z - tborder.z, uv.z};
    const float vs[4] = {uv.y, uv.y + tborder.y, uv.w - tborder.w, uv.w};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) pieces[count++] = {{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}};
  }

  const float amount = Mathf::Clamp01(image.fillAmount);
  if (image.type != Image::Type::Filled || amount >= 1.0f) {
    for (int i = 0; i < count; ++i) EmitPiece(batch, pieces[static_cast<size_t>(i)], m, color);
    return;
  }
  if (amount <= 0.0f) return;

  if (image.fillMethod == FM::Horizontal || image.fillMethod == FM::Vertical) {
    int axis = image.fillMethod == FM::Horizontal ? 0 : 1;
    Vector2 clo = lo, chi = hi;
    // Width 200 at 0.25 shows 0..50, or 150..200 from the far end. Cutting the pieces, not scaling
    // them, keeps the picture still while the amount changes.
    float len = (hi[axis] - lo[axis]) * amount;
    if (image.fillOrigin == 1) clo[axis] = hi[axis] - len;
    else chi[axis] = lo[axis] + len;
    for (int i = 0; i < count; ++i) {
      Piece q = pieces[static_cast<size_t>(i)];
      if (Clip(q, clo, chi)) EmitPiece(batch, q, m, color);
    }
    return;
  }

  // Radial fills: a fan over the whole rectangle with the texture mapped linearly.
  Vector2 center;
  float start = 0.0f, sweep = 0.0f;
  const bool cw = image.fillClockwise;
  // Keeps the origin inside the four-entry tables below.
  const int o = image.fillOrigin & 3;
  if (image.fillMethod == FM::Radial360) {
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    center = (lo + hi) * 0.5f;
    start = kStart[o];
    sweep = 360.0f * amount;
  } else if (image.fillMethod == FM::Radial180) {
    static constexpr float kNormal[4] = {90.0f, 180.0f, -90.0f, 0.0f};  // the edge's inward normal
    const Vector2 mids[4] = {{(lo.x + hi.x) * 0.5f, lo.y}, {hi.x, (lo.y + hi.y) * 0.5f}, {(lo.x + hi.x) * 0.5f, hi.y}, {lo.x, (lo.y + hi.y) * 0.5f}};
    center = mids[o];
    // Starts along the edge, a quarter turn from its inward normal, so the sweep crosses the
    // rectangle: from the bottom edge clockwise it runs from 180 (left) over the top to 0 (right).
    start = kNormal[o] + (cw ? 90.0f : -90.0f);
    sweep = 180.0f * amount;
  } else {
    // Radial90 turns round a corner: bottom-left, top-left, top-right, bottom-right.
    const Vector2 cs[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    static constexpr float kFirst[4] = {0.0f, -90.0f, 180.0f, 90.0f};  // lower edge of the quarter
    center = cs[o];
    // The same quarter is swept either way: at the bottom-left corner from 0 up to 90, or
    // clockwise from 90 down to 0.
    start = cw ? kFirst[o] + 90.0f : kFirst[o];
    sweep = 90.0f * amount;
  }
  thread_local std::vector<Vector2> poly;
  // Kept between calls for its memory, and RadialFillPolygon only appends, so the last image's
  // points must go first.
  poly.clear();
  RadialFillPolygon(lo, hi, center, start, sweep, cw, poly);
  auto vert = [&](const Vector2& p) {
    float u = uv.x + (uv.z - uv.x) * (p.x - lo.x) / (hi.x - lo.x);
    float v = uv.y + (uv.w - uv.y) * (p.y - lo.y) / (hi.y - lo.y);
    Vector4 w = m * Vector4(p, 0.0f, 1.0f);
    return MakeVertex(Vector3(w), u, v, color);
  };
  for (size_t i = 1; i + 1 < poly.size(); ++i) batch.Triangle(vert(poly[0]), vert(poly[i]), vert(poly[i + 1]));
}

void EmitText(DrawBatch& batch, const FontAtlas& font, BuiltinTexture atlas, std::string_view text,
              const TextLayoutParams& params, const Matrix4x4& m, const Color& color, float outlineWidth,
              const Color& outlineColor, std::vector<GlyphQuad>& scratch) {
  // A fully transparent text draws no outline either, since the outline's alpha is multiplied by
  // the text's.
  if (text.empty() || color.a <= 0.0f) return;
  scratch.clear();
  font.Layout(text, params, scratch);
  if (scratch.empty()) return;
  batch.Use(atlas);
  // The layout is made once and its quads are drawn again for each offset, up to nine times.
  auto emit = [&](float dx, float dy, const Color& c) {
    for (const GlyphQuad& g : scratch) {
      auto at = [&](float x, float y, float u, float v) {
        Vector4 w = m * Vector4(x + dx, y + dy, 0.0f, 1.0f);
        return MakeVertex(Vector3(w), u, v, c);
      };
      batch.Quad(at(g.x0, g.y0, g.u0, g.v0), at(g.x1, g.y0, g.u1, g.v0), at(g.x1, g.y1, g.u1, g.v1), at(g.x0, g.y1, g.u0, g.v1));
    }
  };
  if (outlineWidth > 0.0f) {
    Color oc = outlineColor;
    oc.a *= color.a;
    // The diagonals use 0.7, close to 1/sqrt(2), so the outline is about equally wide in all eight
    // directions.
    static constexpr float kDirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
    for (const auto& d : kDirs) emit(d[0] * outlineWidth, d[1] * outlineWidth, oc);
  }
  // Last, so that the letters cover the outline copies.
  emit(0.0f, 0.0f, color);
}
