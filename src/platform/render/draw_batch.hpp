#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/texture2d.hpp"
#include "platform/core/math.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/render/ui_atlas.hpp"

class Image;
class Text;

/// Textures the renderer makes itself; a draw range uses one of them or a game texture. Atlas is
/// the shared page that holds the others (see SharedPages).
enum class BuiltinTexture : uint8_t { White, Font, FontBold, RoundedCorner, SoftDot, Atlas };

/// A vertex of unlit geometry: position, texture coordinate, colour (RGBA bytes).
struct DynVertex {
  float x, y, z;
  float u, v;
  uint8_t r, g, b, a;
};

/// Consecutive triangles drawn with one texture.
struct DrawRange {
  std::shared_ptr<Texture2D> texture;  // a game texture, else the builtin
  BuiltinTexture builtin = BuiltinTexture::White;
  uint32_t first = 0;
  uint32_t count = 0;
};

/// Where the renderer's own pictures sit on a shared atlas page. With it, everything on the page
/// draws in one range (BuiltinTexture::Atlas), with coordinates moved onto the page; only a
/// texture the page does not take opens a range of its own.
struct SharedPages {
  UiAtlas* atlas = nullptr;
  UiAtlas::Rect white, corner, dot, font, bold;
};

/// Unlit triangles collected for one pass (world billboards or the UI), merged into as few
/// ranges as the texture changes allow. Its lists keep their memory from frame to frame.
class DrawBatch {
 public:
  /// Draw through shared pages from now on (nullptr: every texture has its own range).
  void SetSharedPages(const SharedPages* pages) { pages_ = pages; }
  void Clear();
  /// Starts (or continues) a range with this texture.
  void Use(const std::shared_ptr<Texture2D>& texture, BuiltinTexture fallback = BuiltinTexture::White);
  void Use(BuiltinTexture builtin) { Use(kNoTexture, builtin); }
  /// A quad a-b-c-d (any winding; culling is off for this geometry).
  void Quad(const DynVertex& a, const DynVertex& b, const DynVertex& c, const DynVertex& d);
  void Triangle(const DynVertex& a, const DynVertex& b, const DynVertex& c);

  const std::vector<DynVertex>& vertices() const { return vertices_; }
  const std::vector<DrawRange>& ranges() const { return ranges_; }

  /// Pixel size of the rounded-corner texture's radius (its border for nine-slicing).
  static constexpr int kCornerTexRadius = 64;
  static constexpr int kCornerTexSize = 2 * kCornerTexRadius + 4;

 private:
  static inline const std::shared_ptr<Texture2D> kNoTexture{};
  void UseRange(const std::shared_ptr<Texture2D>& texture, BuiltinTexture fallback);
  DynVertex Mapped(const DynVertex& v) const;

  std::vector<DynVertex> vertices_;
  std::vector<DrawRange> ranges_;
  const SharedPages* pages_ = nullptr;
  // Whether the open texture sits on the shared page, and where.
  bool onPage_ = false;
  UiAtlas::Rect rect_;
};

/// Packs a colour into a vertex's bytes.
DynVertex MakeVertex(const Vector3& p, float u, float v, const Color& c);

/// Appends a UI image's triangles: its rectangle through the widget's matrix, the sprite (or
/// the plain colour, rounded by cornerRadius), its fill and slicing. tint multiplies the colour.
void EmitImage(DrawBatch& batch, const Image& image, const Matrix4x4& toScreen, const Color& tint);

/// Appends a frame of the given width just outside a rectangle (local units, lo..hi) through a
/// matrix: the keyboard focus drawn around a button.
void EmitFrame(DrawBatch& batch, const Vector2& lo, const Vector2& hi, float width, const Matrix4x4& m, const Color& color);

/// Appends text laid out in a box (local units) through a matrix.
void EmitText(DrawBatch& batch, const FontAtlas& font, BuiltinTexture atlas, std::string_view text,
              const TextLayoutParams& params, const Matrix4x4& m, const Color& color, float outlineWidth,
              const Color& outlineColor, std::vector<GlyphQuad>& scratch);

/// The filled part of a rectangle for a radial fill, as a fan around center (first point):
/// the wedge from startDeg sweeping sweepDeg (clockwise when cw), clipped to the rectangle.
/// Points are appended to out. Exposed for tests.
void RadialFillPolygon(const Vector2& rmin, const Vector2& rmax, const Vector2& center, float startDeg,
                       float sweepDeg, bool cw, std::vector<Vector2>& out);
