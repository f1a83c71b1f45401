#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

/// One letter's quad from text layout, in the text's units with y up, and its atlas corner
/// coordinates (u0, v0 bottom-left; u1, v1 top-right).
struct GlyphQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

/// How a block of text is placed: in a box (UI labels) or around a point (world labels).
struct TextLayoutParams {
  float size = 40.0f;         // em size in output units
  float lineSpacing = 1.0f;   // multiple of the font's line height
  float boxX = 0, boxY = 0;   // bottom-left of the box
  float boxWidth = 0, boxHeight = 0;
  float anchorX = 0.5f;       // 0 left .. 1 right, inside the box
  float anchorY = 0.5f;       // 0 bottom .. 1 top
  bool wrap = false;          // break lines at spaces to fit boxWidth; a word wider than the box stays whole
  bool breakLongWords = false;  // with wrap: a word wider than the box breaks inside it (a file's path)
  bool shrinkToFit = false;   // a line wider than the box makes the whole text smaller until it fits
};

/// Letters of one TrueType font baked once into an 8-bit coverage atlas (rows bottom-up, as the
/// renderer uploads them), with a layout that turns UTF-8 text into quads.
class FontAtlas {
 public:
  /// Reads and bakes a font file; nullptr with error set (naming the file) when it cannot.
  static std::unique_ptr<FontAtlas> Load(const std::string& path, float bakeSize, std::string& error);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  /// Line advance at em size 1.
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }
  /// Width of one line (no breaks) at the em size.
  float MeasureLine(std::string_view line, float size) const;
  /// Lays the text out; quads are appended to out (not cleared), so callers can reuse it.
  void Layout(std::string_view text, const TextLayoutParams& p, std::vector<GlyphQuad>& out) const;
  /// Where a line whose first word is wider than boxWidth breaks inside that word: the length of
  /// the part that stays on the line.
  size_t BreakInsideWord(std::string_view line, float size, float boxWidth) const;

 private:
  struct Glyph {
    float x0, y0, x1, y1;  // quad at em size 1, y up from the baseline
    float u0, v0, u1, v1;
    float advance;
    bool present = false;
  };
  const Glyph* Find(uint32_t codepoint) const;

  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  std::vector<Glyph> latin_;  // 0..255
  std::vector<std::pair<uint32_t, Glyph>> extra_;
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0.0f;
};

/// Decodes the next UTF-8 code point at i (advancing i); malformed bytes give U+FFFD.
uint32_t NextCodepoint(std::string_view s, size_t& i);
