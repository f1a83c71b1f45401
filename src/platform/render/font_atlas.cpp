/*
 * Bakes a TrueType font into one coverage bitmap and turns UTF-8 text into textured quads. Load
 * keeps glyph boxes, advances and line metrics as fractions of the em, so a single bake serves
 * every text size by multiplication. Layout splits text into lines with MeasureLine and
 * BreakInsideWord, then places the glyphs. Measuring and placing both read text through
 * NextCodepoint and put '?' for a glyph the font lacks, and they must keep doing so alike, or
 * wrapping and alignment would disagree with what is drawn.
 */
#include "platform/render/font_atlas.hpp"

#include <algorithm>

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace {
// Beyond Latin-1: the symbols the screens draw (bullet, ellipsis, euro, arrows, play, star, gear,
// note, tick, times).
constexpr uint32_t kExtra[] = {0x2022, 0x2026, 0x20AC, 0x2190, 0x2192, 0x25B2, 0x25B6, 0x2605, 0x2699,
                               0x266A, 0x2713, 0x00D7, 0xFFFD};
}

// Reads one UTF-8 character and moves i past it; i must be inside the string. At least one byte is
// taken even from malformed input, so callers' loops end. The bytes E2 82 AC give 2, then 0x82,
// then 0x20AC.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t c = byte(i++);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  // A stray continuation byte, or a sequence cut off by the end of the text, costs one byte and
  // gives the replacement character.
  if (extra < 0 || i + static_cast<size_t>(extra) > s.size()) return 0xFFFD;
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    uint8_t b = byte(i);
    // i stays on the byte that did not fit, so a valid character right after a broken one is still
    // read.
    if ((b & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, float bakeSize, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the font file (install fonts-dejavu-core)";
    return nullptr;
  }
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // info keeps pointing into ttf, so the bytes must live until the last stbtt call below.
  if (ttf.size() < 12 || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    error = path + ": not a TrueType font";
    return nullptr;
  }
  auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
  atlas->width_ = 2048;
  atlas->height_ = 1024;
  std::vector<uint8_t> topDown(static_cast<size_t>(atlas->width_) * atlas->height_);
  stbtt_pack_context pc;
  // Rows are packed without a stride gap, and 4 pixels between glyphs keep filtering from picking
  // up a neighbour.
  if (!stbtt_PackBegin(&pc, topDown.data(), atlas->width_, atlas->height_, 0, 4, nullptr)) {
    error = path + ": cannot start the font atlas";
    return nullptr;
  }
  std::vector<stbtt_packedchar> latin(224), extra(std::size(kExtra));
  std::vector<int> extraCodes(std::begin(kExtra), std::end(kExtra));
  stbtt_pack_range ranges[2] = {};
  // STBTT_POINT_SIZE makes the size mean the em rather than ascent to descent. The divisions by
  // bakeSize below and the em-scaled metrics rely on this to agree.
  ranges[0].font_size = STBTT_POINT_SIZE(bakeSize);
  ranges[0].first_unicode_codepoint_in_range = 32;
  ranges[0].num_chars = 224;
  ranges[0].chardata_for_range = latin.data();
  ranges[1].font_size = STBTT_POINT_SIZE(bakeSize);
  ranges[1].array_of_unicode_codepoints = extraCodes.data();
  ranges[1].num_chars = static_cast<int>(extraCodes.size());
  ranges[1].chardata_for_range = extra.data();
  int packed = stbtt_PackFontRanges(&pc, ttf.data(), 0, ranges, 2);
  stbtt_PackEnd(&pc);
  // Fails as a whole if even one glyph found no room.
  if (!packed) {
    error = path + ": the letters do not fit the font atlas";
    return nullptr;
  }

  // Rows bottom-up, so v grows upwards like every other texture of the game.
  atlas->pixels_.resize(topDown.size());
  for (int y = 0; y < atlas->height_; ++y)
    std::copy_n(&topDown[static_cast<size_t>(atlas->height_ - 1 - y) * atlas->width_], atlas->width_,
                &atlas->pixels_[static_cast<size_t>(y) * atlas->width_]);

  float emScale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  // The descent is negative, as fonts store it below the baseline.
  atlas->ascent_ = asc * emScale;
  atlas->descent_ = desc * emScale;
  atlas->lineGap_ = gap * emScale;

  const float W = static_cast<float>(atlas->width_), H = static_cast<float>(atlas->height_);
  // stb measures y downwards from the baseline, so signs flip and top and bottom swap: at a bake
  // size of 50, offsets of -40 and 10 become a top of 0.8 and a bottom of -0.2. v is turned over
  // likewise, to match the flipped rows.
  auto convert = [&](const stbtt_packedchar& pcd) {
    Glyph g;
    g.x0 = pcd.xoff / bakeSize;
    g.x1 = pcd.xoff2 / bakeSize;
    g.y0 = -pcd.yoff2 / bakeSize;
    g.y1 = -pcd.yoff / bakeSize;
    g.u0 = pcd.x0 / W;
    g.u1 = pcd.x1 / W;
    g.v0 = 1.0f - pcd.y1 / H;
    g.v1 = 1.0f - pcd.y0 / H;
    g.advance = pcd.xadvance / bakeSize;
    g.present = true;
    return g;
  };
  atlas->latin_.assign(256, Glyph{});
  // Indexed by the code point itself, so the first baked glyph, the space, goes to slot 32.
  for (int i = 0; i < 224; ++i) atlas->latin_[static_cast<size_t>(32 + i)] = convert(latin[static_cast<size_t>(i)]);
  // Symbols the font lacks are left out, so Find returns null and '?' is drawn instead of the
  // font's empty box.
  for (size_t i = 0; i < extraCodes.size(); ++i)
    if (stbtt_FindGlyphIndex(&info, extraCodes[i])) atlas->extra_.push_back({static_cast<uint32_t>(extraCodes[i]), convert(extra[i])});
  return atlas;
}

const FontAtlas::Glyph* FontAtlas::Find(uint32_t cp) const {
  if (cp < latin_.size()) return latin_[cp].present ? &latin_[cp] : nullptr;
  for (const auto& [code, g] : extra_)
    if (code == cp) return &g;
  return nullptr;
}

// Adds up advances only, without kerning, just as Layout moves its pen.
float FontAtlas::MeasureLine(std::string_view line, float size) const {
  float w = 0.0f;
  for (size_t i = 0; i < line.size();) {
    uint32_t cp = NextCodepoint(line, i);
    const Glyph* g = Find(cp);
    if (!g) g = Find('?');
    if (g) w += g->advance;
  }
  return w * size;
}

size_t FontAtlas::BreakInsideWord(std::string_view line, float size, float boxWidth) const {
  // After the last '/' that fits (a path reads best broken between its folders), else after the
  // last character that fits; always after one character at least, so layout moves on.
  size_t fit = 0, slash = 0;
  float w = 0.0f;
  for (size_t i = 0; i < line.size() && line[i] != ' ';) {
    const size_t at = i;
    const uint32_t cp = NextCodepoint(line, i);
    const Glyph* g = Find(cp);
    if (!g) g = Find('?');
    w += (g ? g->advance : 0.0f) * size;
    // In "ab/cdef" with room for five letters, fit is 5 but slash is 3, so the break comes after
    // "ab/". The first character passes even when it is too wide.
    if (w > boxWidth && at > 0) break;
    fit = i;
    if (cp == '/') slash = i;
  }
  return slash > 0 ? slash : std::max<size_t>(fit, 1);
}

void FontAtlas::Layout(std::string_view text, const TextLayoutParams& p, std::vector<GlyphQuad>& out) const {
  // Split into lines (hard breaks, then word wrap), keeping only views into the text.
  struct Line {
    size_t begin, end;
    float width;
  };
  // Kept per thread, so its memory is reused from call to call.
  thread_local std::vector<Line> lines;
  lines.clear();
  float size = p.size;
  if (p.shrinkToFit && p.boxWidth > 0.0f) {
    float widest = 0.0f;
    for (size_t begin = 0; begin <= text.size();) {
      const size_t nl = text.find('\n', begin);
      const size_t end = nl == std::string_view::npos ? text.size() : nl;
      widest = std::max(widest, MeasureLine(text.substr(begin, end - begin), size));
      if (nl == std::string_view::npos) break;
      begin = nl + 1;
    }
    // Width grows in proportion to size, so one step is enough: a widest line of 300 at size 30 in
    // a box of 200 gives size 20.
    if (widest > p.boxWidth) size *= p.boxWidth / widest;
  }
  size_t start = 0;
  // With <= a text that ends in a line break gets a last empty line, and at least one line always
  // exists, which the block height below needs.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    size_t stop = nl == std::string_view::npos ? text.size() : nl;
    size_t lineBegin = start;
    while (true) {
      std::string_view rest = text.substr(lineBegin, stop - lineBegin);
      float w = MeasureLine(rest, size);
      if (!p.wrap || p.boxWidth <= 0.0f || w <= p.boxWidth) {
        lines.push_back({lineBegin, stop, w});
        break;
      }
      // Longest run of words that fits.
      size_t cut = std::string_view::npos;
      // Keeps the last space whose prefix fits. Starting one past lineBegin means a line is never
      // empty, so each round moves on.
      for (size_t k = lineBegin + 1; k < stop; ++k)
        if (text[k] == ' ' && MeasureLine(text.substr(lineBegin, k - lineBegin), size) <= p.boxWidth) cut = k;
      if (cut == std::string_view::npos && !p.breakLongWords) {
        // The first word alone is wider than the box (a big number): it stays whole.
        cut = text.find(' ', lineBegin + 1);
        if (cut == std::string_view::npos || cut >= stop) {
          lines.push_back({lineBegin, stop, w});
          break;
        }
      }
      if (cut != std::string_view::npos) {
        lines.push_back({lineBegin, cut, MeasureLine(text.substr(lineBegin, cut - lineBegin), size)});
        // The space at the break is dropped, so the next line starts with its word.
        lineBegin = cut + 1;
        continue;
      }
      // The first word alone is wider than the box (a file's path): it breaks inside, so nothing
      // runs out of the box.
      const size_t inside = BreakInsideWord(text.substr(lineBegin, stop - lineBegin), size, p.boxWidth);
      // No byte is skipped here, unlike at a space. The rest is not empty, as it was wider than
      // the box, so the piece of at least one byte stays within it.
      lines.push_back({lineBegin, lineBegin + inside, MeasureLine(text.substr(lineBegin, inside), size)});
      lineBegin += inside;
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }

  const float advance = lineHeight() * size * p.lineSpacing;
  // One step between neighbouring lines plus the height of a single line; subtracting the negative
  // descent adds it.
  const float blockHeight = advance * static_cast<float>(lines.size() - 1) + (ascent_ - descent_) * size;
  // The block's top edge: at the box's top for an upper anchor, the block's height above the
  // box's bottom for a lower one, centred between.
  float top = p.boxY + p.boxHeight * p.anchorY + blockHeight * (1.0f - p.anchorY);
  // For a block of 40 in a box of 100 starting at 0, top is 100 for anchor 1, 70 for 0.5 and 40
  // for 0.
  float baseline = top - ascent_ * size;
  for (const Line& ln : lines) {
    // A line wider than its box makes the difference negative, so it sticks out on the side away
    // from its anchor, or on both when centred.
    float x = p.boxX + (p.boxWidth - ln.width) * p.anchorX;
    for (size_t i = ln.begin; i < ln.end;) {
      uint32_t cp = NextCodepoint(text, i);
      const Glyph* g = Find(cp);
      if (!g) g = Find('?');
      if (!g) continue;
      // A glyph without ink, such as a space, makes no quad but still moves the pen.
      if (g->x1 > g->x0)
        out.push_back({x + g->x0 * size, baseline + g->y0 * size, x + g->x1 * size, baseline + g->y1 * size,
                       g->u0, g->v0, g->u1, g->v1});
      x += g->advance * size;
    }
    baseline -= advance;
  }
}
