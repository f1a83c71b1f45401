#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/render/font_atlas.hpp"

namespace {
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    font = FontAtlas::Load(kFont, 32.0f, error);
    ASSERT_NE(font, nullptr) << error;
  }
  // A wrapping label's box, as the floor's shot sums have it unless a test says otherwise.
  static TextLayoutParams Box(float size = 150.0f, float width = 220.0f, float height = 220.0f) {
    TextLayoutParams p;
    p.size = size;
    p.boxWidth = width;
    p.boxHeight = height;
    p.wrap = true;
    return p;
  }
  std::vector<GlyphQuad> Quads(const std::string& text, const TextLayoutParams& p) const {
    std::vector<GlyphQuad> quads;
    font->Layout(text, p, quads);
    return quads;
  }
  std::unique_ptr<FontAtlas> font;
};
}  // namespace

// A wrapped text whose word is wider than its box (the privacy page names the save file's full
// path) breaks inside the word, after a '/' where one fits, so no letter lands outside the box.
TEST_F(FontAtlasTest, AWordWiderThanTheBoxBreaksInsideItAfterASlash) {
  TextLayoutParams p = Box(40.0f, 500.0f, 600.0f);
  p.anchorX = 0.0f;
  p.anchorY = 1.0f;
  p.breakLongWords = true;
  const std::string path = "/home/alexandra/.local/share/cubefront/progress.sqlite3";
  const std::string text = "delete the file " + path + ".";
  ASSERT_GT(font->MeasureLine(path, p.size), p.boxWidth);

  const std::vector<GlyphQuad> quads = Quads(text, p);
  ASSERT_FALSE(quads.empty());
  std::set<float> baselines;
  for (const GlyphQuad& q : quads) {
    EXPECT_GE(q.x0, p.boxX - 1.0f);
    EXPECT_LE(q.x1, p.boxX + p.boxWidth + 1.0f);
    baselines.insert(q.y1);
  }
  EXPECT_GE(baselines.size(), 3u);

  // Where the break falls: after the last '/' that fits, else after the last letter that fits.
  const size_t cut = font->BreakInsideWord(path, p.size, p.boxWidth);
  EXPECT_EQ(path[cut - 1], '/');
  EXPECT_LE(font->MeasureLine(path.substr(0, cut), p.size), p.boxWidth);
  const std::string noSlash(60, 'm');
  const size_t letters = font->BreakInsideWord(noSlash, p.size, p.boxWidth);
  EXPECT_LE(font->MeasureLine(noSlash.substr(0, letters), p.size), p.boxWidth);
  EXPECT_GT(font->MeasureLine(noSlash.substr(0, letters + 1), p.size), p.boxWidth);
  // A box too narrow for one letter still takes one, so the layout always moves on.
  EXPECT_EQ(font->BreakInsideWord(noSlash, p.size, 1.0f), 1u);
}

// Without breakLongWords (every label but a path's) a word wider than the box stays whole: a
// shot count or a coin balance a little wider than its label's box is not cut in two.
TEST_F(FontAtlasTest, AWordWiderThanTheBoxStaysWholeUnlessLongWordsMayBreak) {
  TextLayoutParams p = Box();
  // Lines counted by the glyphs' lowest edges, which differ by a line's height between lines.
  const auto lines = [&](const std::string& text) {
    std::vector<float> bottoms;
    for (const GlyphQuad& q : Quads(text, p)) bottoms.push_back(std::min(q.y0, q.y1));
    std::sort(bottoms.begin(), bottoms.end());
    size_t count = bottoms.empty() ? 0 : 1;
    for (size_t i = 1; i < bottoms.size(); ++i)
      if (bottoms[i] - bottoms[i - 1] > p.size * 0.5f) ++count;
    return count;
  };
  EXPECT_EQ(lines("1785"), 1u);
  EXPECT_EQ(lines("1234.56K"), 1u);
  EXPECT_EQ(lines("x 12345"), 2u) << "it still breaks at a space";
  p.breakLongWords = true;
  EXPECT_GT(lines("1234.56K"), 1u);
}

// A label that may shrink keeps a number wider than its box on one line inside the box, and
// leaves one that fits at its own size.
TEST_F(FontAtlasTest, AShrinkingLabelFitsItsWidestLineIntoTheBox) {
  TextLayoutParams p = Box();
  p.shrinkToFit = true;
  const auto extent = [&](const std::string& text) {
    float left = 1e9f, right = -1e9f;
    for (const GlyphQuad& q : Quads(text, p)) left = std::min(left, q.x0), right = std::max(right, q.x1);
    return std::pair{left, right};
  };
  for (const char* big : {"1785", "123456", "1785\n2"}) {
    SCOPED_TRACE(big);
    const auto [left, right] = extent(big);
    EXPECT_GE(left, p.boxX - 1.0f);
    EXPECT_LE(right, p.boxX + p.boxWidth + 1.0f);
  }
  const auto [left, right] = extent("17");
  EXPECT_NEAR(right - left, font->MeasureLine("17", p.size), 30.0f) << "a number that fits keeps its size";
}
