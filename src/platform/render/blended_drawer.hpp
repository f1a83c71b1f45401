#pragma once
#include <vector>

#include "platform/render/builtin_textures.hpp"
#include "platform/render/camera_view.hpp"
#include "platform/render/canvas_drawer.hpp"
#include "platform/render/draw_batch.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/render/render_tier.hpp"
#include "platform/render/scene_items.hpp"

/// Turns the blended world things into the world batch's unlit triangles: lines and trails as
/// bands that face the camera, sprites, particles as billboards, world text and world-space
/// canvases. The caller sorts the items back to front and draws the batch.
class BlendedDrawer {
 public:
  BlendedDrawer(const CameraView& view, const RenderTier& tier, const BuiltinTextures& builtins, CanvasDrawer& canvases,
                DrawBatch& world, std::vector<GlyphQuad>& glyphs)
      : view_(view), tier_(tier), builtins_(builtins), canvases_(canvases), world_(world), glyphs_(glyphs) {}

  void EmitBlended(const BlendItem& item);

 private:
  const CameraView& view_;
  const RenderTier& tier_;
  const BuiltinTextures& builtins_;
  CanvasDrawer& canvases_;
  DrawBatch& world_;
  std::vector<GlyphQuad>& glyphs_;  // the frame's layout scratch, shared with the canvases
};
