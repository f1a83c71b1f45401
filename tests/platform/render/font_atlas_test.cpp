#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/render/font_atlas.hpp"

namespace {
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace

// A wrapped text whose word is wider than its box (the privacy page names the save file's full
// path) breaks inside the word, after a '/' where one fits, so no letter lands outside the box.
TEST(FontAtlasTest, AWordWiderThanTheBoxBreaksInsideItAfterASlash) {
  std::string error;
  auto font = FontAtlas::Load(kFont, 32.0f, error);
  ASSERT_NE(font, nullptr) << error;
  TextLayoutParams p;
  p.size = 40.0f;
  p.boxWidth = 500.0f;
  p.boxHeight = 600.0f;
  p.anchorX = 0.0f;
  p.anchorY = 1.0f;
  p.wrap = true;
  const std::string path = "/home/alexandra/.local/share/cubefront/progress.sqlite3";
  const std::string text = "delete the file " + path + ".";
  ASSERT_GT(font->MeasureLine(path, p.size), p.boxWidth);

  std::vector<GlyphQuad> quads;
  font->Layout(text, p, quads);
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
