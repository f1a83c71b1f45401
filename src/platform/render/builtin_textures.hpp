#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/draw_batch.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/render/ui_atlas.hpp"

/// The textures the renderer makes itself (the ones BuiltinTexture names): a white texel, the
/// rounded corner of UI rectangles, the soft dot of particles, both fonts' letters, and the
/// shared page (see ui_atlas.hpp) that holds all of them again beside the game's small
/// textures, so that the unlit passes seldom switch texture. The fonts' layout data, which text
/// is set with, stays here with their letters.
struct BuiltinTextures {
  GLuint whiteTex = 0, cornerTex = 0, dotTex = 0, fontTex = 0, boldTex = 0;
  // The unlit passes' shared page (see ui_atlas.hpp) and where the renderer's pictures sit on it.
  UiAtlas atlas;
  SharedPages pages;
  GLuint atlasTex = 0;
  std::vector<uint8_t> mipScratch[2];
  std::unique_ptr<FontAtlas> font, bold;

  /// Makes the textures, loads the fonts and uploads the shared page. A missing font is logged:
  /// bold text then falls back to the regular font, and without that no text shows.
  void Init();
  void Destroy();
  /// The texture a builtin draws with; a missing font gives its fallback's.
  GLuint TextureFor(BuiltinTexture builtin) const;
  /// Sends the shared page's changed rows and their mip levels (the rows lie on level boundaries).
  void UploadAtlas();
};
