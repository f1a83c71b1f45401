/*
 * Builds the renderer's own pictures and keeps them on the GPU twice: each as its own texture and
 * again on one shared page. Init paints the shapes, bakes the fonts and places everything on the
 * page in memory, then creates the page's texture and uploads it. Later changes to the page reach
 * the GPU through UploadAtlas, which sends the dirty rows only. A texture name of 0 marks a font
 * that did not load, and TextureFor picks its fallback from that. All but TextureFor and the
 * painting helpers need a current OpenGL context.
 */
#include "platform/render/builtin_textures.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.hpp"
#include "platform/render/gpu_cache.hpp"

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kFontBakeSize = 64.0f;

// Bright, soft colours for a texture made in code: a white rounded square for UI corners and a
// soft dot for particles.
std::vector<uint8_t> MakeCornerTexture(int size, int radius) {
  // All bytes start at 255 and the loops write only alpha, so the colour stays white even where
  // the picture is transparent.
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
  float half = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // How far the pixel's centre lies beyond the inner square whose corners are the arcs'
      // centres. With size 32 and radius 8, pixel 0 gives 15.5 - 8 = 7.5.
      float qx = std::fabs(x + 0.5f - half) - (half - radius);
      float qy = std::fabs(y + 0.5f - half) - (half - radius);
      // Signed distance to the rounded outline, negative inside. Clamping at 0 lets the straight
      // sides count one axis only: qx = 7.5 with a negative qy gives -0.5.
      float d = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f)) - radius;
      // Alpha ramps over one pixel across the outline: full at d = -0.5, half at 0, none from 0.5
      // on.
      px[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(Mathf::Clamp01(0.5f - d) * 255.0f);
    }
  return px;
}

std::vector<uint8_t> MakeDotTexture(int size) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
      float r = std::sqrt(dx * dx + dy * dy);
      // Solid out to three quarters of the radius, then a linear fade to zero at the rim; r =
      // 0.875 gives 0.5.
      float a = Mathf::Clamp01((1.0f - r) * 4.0f);
      px[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(a * 255.0f);
    }
  return px;
}

}  // namespace

void BuiltinTextures::Init() {
  const uint8_t white[4] = {255, 255, 255, 255};
  whiteTex = MakeTexture(1, 1, white, false);
  auto corner = MakeCornerTexture(DrawBatch::kCornerTexSize, DrawBatch::kCornerTexRadius);
  cornerTex = MakeTexture(DrawBatch::kCornerTexSize, DrawBatch::kCornerTexSize, corner.data(), true);
  auto dot = MakeDotTexture(64);
  dotTex = MakeTexture(64, 64, dot.data(), true);

  // On failure tex keeps its 0 and out is null, which the fallbacks here and in TextureFor test
  // for.
  auto loadFont = [&](const char* path, std::unique_ptr<FontAtlas>& out, GLuint& tex) {
    std::string err;
    out = FontAtlas::Load(path, kFontBakeSize, err);
    if (!out) {
      Log::Error("text will not show: " + err);
      return;
    }
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Rows hold one byte per pixel and need not be a multiple of four long, which the default
    // alignment of 4 would assume.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, out->width(), out->height(), 0, GL_RED, GL_UNSIGNED_BYTE, out->pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Coverage in red becomes white letters with that alpha.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Sampling stops at level 3, an eighth of full size, though glGenerateMipmap made smaller
    // levels too.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 3);
  };
  loadFont(kFontPath, font, fontTex);
  loadFont(kBoldFontPath, bold, boldTex);
  // Without the regular font there is nothing to fall back to, and the errors above have already
  // been logged.
  if (!bold && font) Log::Warning("bold text falls back to the regular font");

  // The same pictures on the shared page; white is read at one texel's centre. A missing font
  // reads as its fallback does on its own texture.
  const std::vector<uint8_t> whiteBlock(4 * 4 * 4, 255);
  atlas.Add(4, 4, whiteBlock.data(), pages.white);
  const float wu = 0.5f * (pages.white.u0 + pages.white.u1), wv = 0.5f * (pages.white.v0 + pages.white.v1);
  // The rectangle shrinks to a point, so coordinates interpolated across it stay on white.
  pages.white = {wu, wv, wu, wv};
  atlas.Add(DrawBatch::kCornerTexSize, DrawBatch::kCornerTexSize, corner.data(), pages.corner);
  atlas.Add(64, 64, dot.data(), pages.dot);
  // Order matters here: white, then font, then bold, as each starts from the one before and
  // returns to it when its letters are missing or do not fit.
  pages.font = pages.white;
  if (font && !atlas.AddCoverage(font->width(), font->height(), font->pixels().data(), pages.font)) pages.font = pages.white;
  pages.bold = pages.font;
  if (bold && !atlas.AddCoverage(bold->width(), bold->height(), bold->pixels().data(), pages.bold)) pages.bold = pages.font;
  atlas.KeepPlaced();
  pages.atlas = &atlas;
  glGenTextures(1, &atlasTex);
  glBindTexture(GL_TEXTURE_2D, atlasTex);
  // Reserves storage for each level without filling it. UploadAtlas below only replaces parts of
  // existing levels, so it has to come after this.
  for (int level = 0; level <= UiAtlas::kMipLevels; ++level)
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, UiAtlas::kWidth >> level, UiAtlas::kHeight >> level, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, UiAtlas::kMipLevels);
  UploadAtlas();
}

void BuiltinTextures::Destroy() {
  GLuint texs[] = {whiteTex, cornerTex, dotTex, fontTex, boldTex, atlasTex};
  // OpenGL ignores names that are 0, so fonts that never loaded need no check.
  glDeleteTextures(6, texs);
}

GLuint BuiltinTextures::TextureFor(BuiltinTexture builtin) const {
  switch (builtin) {
    case BuiltinTexture::Atlas: return atlasTex ? atlasTex : whiteTex;
    case BuiltinTexture::Font: return fontTex ? fontTex : whiteTex;
    case BuiltinTexture::FontBold: return boldTex ? boldTex : (fontTex ? fontTex : whiteTex);
    case BuiltinTexture::RoundedCorner: return cornerTex;
    case BuiltinTexture::SoftDot: return dotTex;
    case BuiltinTexture::White: break;
  }
  return whiteTex;
}

void BuiltinTextures::UploadAtlas() {
  if (atlas.dirtyBegin() >= atlas.dirtyEnd()) return;
  const int y0 = atlas.dirtyBegin(), y1 = atlas.dirtyEnd();
  // Leaves unit 0 active with the page bound to it.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const uint8_t* rows = atlas.pixels().data() + static_cast<size_t>(y0) * UiAtlas::kWidth * 4;
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, UiAtlas::kWidth, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, rows);
  for (int level = 1; level <= UiAtlas::kMipLevels; ++level) {
    // The size of the level above, which is the source to halve. For rows 16 to 48, level 1 halves
    // 32 rows into 16 placed at row 8, and level 2 halves those into 8 at row 4.
    const int w = UiAtlas::kWidth >> (level - 1), h = (y1 - y0) >> (level - 1);
    // The two buffers take turns because the source of each level after the first is the buffer
    // written just before.
    std::vector<uint8_t>& out = level % 2 ? mipScratch[0] : mipScratch[1];
    UiAtlas::Halve(rows, w, h, out);
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, y0 >> level, w / 2, h / 2, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    rows = out.data();
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  atlas.MarkUploaded();
}
