#pragma once
#include <vector>

#include "platform/render/builtin_textures.hpp"
#include "platform/render/draw_batch.hpp"
#include "platform/render/font_atlas.hpp"

class Transform;

/// Turns a canvas's widget tree into unlit triangles: images (tinted by their button's state,
/// framed when the button has the keyboard focus) and texts, in the tree's order, each masked
/// to the rectangles of the masks above it on a screen canvas.
class CanvasDrawer {
 public:
  CanvasDrawer(const BuiltinTextures& builtins, std::vector<GlyphQuad>& glyphs) : builtins_(builtins), glyphs_(glyphs) {}

  /// Appends the widgets of t and of its children, depth first, to the batch.
  void EmitCanvasTree(Transform* t, DrawBatch& batch);

 private:
  const BuiltinTextures& builtins_;
  std::vector<GlyphQuad>& glyphs_;  // the frame's layout scratch, shared with world text
};
