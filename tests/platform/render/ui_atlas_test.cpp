#include <gtest/gtest.h>

#include <memory>

#include "platform/render/draw_batch.hpp"
#include "platform/render/ui_atlas.hpp"

namespace {

// The page's RGBA at pixel (x, y).
const uint8_t* PageAt(const UiAtlas& a, int x, int y) {
  return &a.pixels()[(static_cast<size_t>(y) * UiAtlas::kWidth + static_cast<size_t>(x)) * 4];
}

TEST(UiAtlasTest, APictureIsPlacedWithItsEdgesRepeatedAround) {
  UiAtlas a;
  // 2 x 1: red on the left, blue on the right.
  const uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 255};
  UiAtlas::Rect r;
  ASSERT_TRUE(a.Add(2, 1, px, r));
  const int x = static_cast<int>(r.u0 * UiAtlas::kWidth + 0.5f), y = static_cast<int>(r.v0 * UiAtlas::kHeight + 0.5f);
  EXPECT_EQ(x % UiAtlas::kPad, 0);
  EXPECT_NEAR((r.u1 - r.u0) * UiAtlas::kWidth, 2.0f, 1e-3f);
  EXPECT_EQ(PageAt(a, x, y)[0], 255);
  EXPECT_EQ(PageAt(a, x + 1, y)[2], 255);
  // The farthest border pixels on each side still repeat the nearest edge.
  EXPECT_EQ(PageAt(a, x - UiAtlas::kPad, y - UiAtlas::kPad)[0], 255);
  EXPECT_EQ(PageAt(a, x + 1 + UiAtlas::kPad, y + UiAtlas::kPad)[2], 255);
  a.MarkUploaded();
  UiAtlas::Rect letters;
  const uint8_t coverage[2] = {0, 200};
  ASSERT_TRUE(a.AddCoverage(2, 1, coverage, letters));
  const int lx = static_cast<int>(letters.u0 * UiAtlas::kWidth + 0.5f);
  const int ly = static_cast<int>(letters.v0 * UiAtlas::kHeight + 0.5f);
  EXPECT_EQ(PageAt(a, lx + 1, ly)[0], 255);  // letters are white, their coverage the alpha
  EXPECT_EQ(PageAt(a, lx + 1, ly)[3], 200);
  EXPECT_EQ(PageAt(a, lx - 1, ly)[3], 0);
  // The rows to send: the new cell's, on mip-level boundaries.
  const int step = 1 << UiAtlas::kMipLevels;
  EXPECT_EQ(a.dirtyBegin() % step, 0);
  EXPECT_EQ(a.dirtyEnd() % step, 0);
  EXPECT_LE(a.dirtyBegin(), ly - UiAtlas::kPad);
  EXPECT_GE(a.dirtyEnd(), ly + 1 + UiAtlas::kPad);
}

TEST(UiAtlasTest, AFullPageMakesRoomBetweenFramesOnlyOnceSomePlacedTextureIsGone) {
  UiAtlas a;
  std::vector<std::shared_ptr<Texture2D>> held;
  UiAtlas::Rect r;
  for (;;) {
    held.push_back(std::make_shared<Texture2D>(UiAtlas::kMaxSide, UiAtlas::kMaxSide));
    if (!a.Find(held.back(), r)) break;
  }
  auto waiting = held.back();
  held.pop_back();
  a.ReclaimIfFull();
  EXPECT_FALSE(a.Find(waiting, r)) << "every placed texture is alive: nothing to reclaim";
  held.erase(held.begin());  // a placed texture goes
  auto next = std::make_shared<Texture2D>(UiAtlas::kMaxSide, UiAtlas::kMaxSide);
  EXPECT_FALSE(a.Find(next, r)) << "the page is only emptied between frames";
  a.ReclaimIfFull();
  EXPECT_TRUE(a.Find(next, r));
  EXPECT_TRUE(a.Find(held.front(), r)) << "a live texture is placed again when drawn";
}

TEST(UiAtlasTest, HalvingAveragesEachBlockOfFour) {
  // 4 x 2 RGBA: the left block alpha 0, 100, 200, 100; the right block all 255.
  std::vector<uint8_t> src(4 * 2 * 4, 255);
  src[3] = 0, src[7] = 100, src[4 * 4 + 3] = 200, src[4 * 4 + 7] = 100;
  std::vector<uint8_t> out;
  UiAtlas::Halve(src.data(), 4, 2, out);
  ASSERT_EQ(out.size(), 2u * 4u);
  EXPECT_EQ(out[3], 100);
  EXPECT_EQ(out[7], 255);
}

TEST(UiAtlasTest, TakesSmoothTexturesUpToTheLimitAndLeavesTheRestToTheirOwn) {
  using F = Texture2D::Filter;
  using W = Texture2D::Wrap;
  struct Case {
    int w, h;
    F filter;
    W wrap;
    bool placed;
  };
  const Case cases[] = {
      {UiAtlas::kMaxSide, UiAtlas::kMaxSide, F::Bilinear, W::Clamp, true},
      {UiAtlas::kMaxSide + 1, UiAtlas::kMaxSide, F::Bilinear, W::Clamp, false},  // past the area
      {UiAtlas::kMaxLongSide, 8, F::Bilinear, W::Clamp, true},  // a strip of icons as wide as the page
      {UiAtlas::kMaxLongSide + 1, 8, F::Bilinear, W::Clamp, false},
      {8, UiAtlas::kMaxLongSide, F::Bilinear, W::Clamp, true},
      {8, UiAtlas::kMaxLongSide + 1, F::Bilinear, W::Clamp, false},
      {8, 8, F::Point, W::Clamp, false},      // pixel art keeps its hard texels
      {8, 8, F::Bilinear, W::Repeat, false},  // a tiling texture keeps its tiling
  };
  for (const Case& c : cases) {
    UiAtlas a;
    auto t = std::make_shared<Texture2D>(c.w, c.h);
    t->filterMode = c.filter;
    t->wrapMode = c.wrap;
    UiAtlas::Rect r;
    EXPECT_EQ(a.Find(t, r), c.placed) << c.w << " x " << c.h;
  }
}

TEST(UiAtlasTest, ATextureThatChangesAfterPlacementGoesBackToItsOwn) {
  UiAtlas a;
  auto t = std::make_shared<Texture2D>(4, 4);
  UiAtlas::Rect first, again;
  ASSERT_TRUE(a.Find(t, first));
  ASSERT_TRUE(a.Find(t, again));
  EXPECT_EQ(first.u0, again.u0);
  t->Apply();
  EXPECT_FALSE(a.Find(t, again));
  EXPECT_FALSE(a.Find(t, again));
}

TEST(UiAtlasTest, AFullPageRefusesAndAResetMakesRoomWhileKeepingTheRenderersPictures) {
  UiAtlas a;
  const std::vector<uint8_t> white(4 * 4 * 4, 255);
  UiAtlas::Rect kept;
  ASSERT_TRUE(a.Add(4, 4, white.data(), kept));
  a.KeepPlaced();
  std::vector<std::shared_ptr<Texture2D>> held;
  UiAtlas::Rect r;
  int placed = 0;
  for (;;) {
    held.push_back(std::make_shared<Texture2D>(UiAtlas::kMaxSide, UiAtlas::kMaxSide));
    if (!a.Find(held.back(), r)) break;
    ++placed;
  }
  EXPECT_EQ(placed, 3);  // one a shelf (the first beside the kept picture), three shelves high
  a.ResetGameTextures();
  auto fresh = std::make_shared<Texture2D>(64, 64);
  ASSERT_TRUE(a.Find(fresh, r));
  EXPECT_GT(r.u0, kept.u1);  // placed after the kept picture, not over it
  EXPECT_EQ(PageAt(a, static_cast<int>(kept.u0 * UiAtlas::kWidth), static_cast<int>(kept.v0 * UiAtlas::kHeight))[3], 255);
}

TEST(DrawBatchTest, OnSharedPagesImagesTextAndSmoothTexturesShareOneRange) {
  UiAtlas atlas;
  SharedPages pages;
  pages.atlas = &atlas;
  pages.white = {0.5f, 0.5f, 0.5f, 0.5f};
  pages.corner = {0.25f, 0.25f, 0.75f, 0.75f};
  pages.bold = {0.0f, 0.5f, 1.0f, 1.0f};
  DrawBatch b;
  b.SetSharedPages(&pages);
  auto smooth = std::make_shared<Texture2D>(16, 16);
  auto pixelArt = std::make_shared<Texture2D>(16, 16);
  pixelArt->filterMode = Texture2D::Filter::Point;
  const DynVertex lo = MakeVertex({0, 0, 0}, -0.5f, 0.0f, Color::white());
  const DynVertex hi = MakeVertex({0, 0, 0}, 1.0f, 2.0f, Color::white());

  b.Use(BuiltinTexture::RoundedCorner);
  b.Triangle(lo, hi, hi);
  b.Use(BuiltinTexture::FontBold);
  b.Triangle(lo, hi, lo);
  b.Use(smooth);
  b.Triangle(lo, lo, lo);
  b.Use(pixelArt);  // not on the page: a range of its own
  b.Triangle(lo, lo, lo);
  b.Use(BuiltinTexture::White);
  b.Triangle(lo, lo, lo);

  ASSERT_EQ(b.ranges().size(), 3u);
  EXPECT_EQ(b.ranges()[0].builtin, BuiltinTexture::Atlas);
  EXPECT_EQ(b.ranges()[0].count, 9u);
  EXPECT_EQ(b.ranges()[1].texture, pixelArt);
  EXPECT_EQ(b.ranges()[1].count, 3u);
  EXPECT_EQ(b.ranges()[2].builtin, BuiltinTexture::Atlas);

  const auto& v = b.vertices();
  EXPECT_FLOAT_EQ(v[0].u, 0.25f);  // clamped to the corner picture's left edge
  EXPECT_FLOAT_EQ(v[1].u, 0.75f);
  EXPECT_FLOAT_EQ(v[1].v, 0.75f);
  EXPECT_FLOAT_EQ(v[4].v, 1.0f);  // the bold letters' top
  EXPECT_FLOAT_EQ(v[3].v, 0.5f);
  EXPECT_GT(v[6].u, 0.0f);        // the smooth texture's place on the page
  EXPECT_FLOAT_EQ(v[9].u, -0.5f); // its own texture keeps its coordinates
  EXPECT_FLOAT_EQ(v[12].u, 0.5f);
}

}  // namespace
