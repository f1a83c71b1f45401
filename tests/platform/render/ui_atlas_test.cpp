#include <gtest/gtest.h>

#include <memory>

#include "platform/render/draw_batch.hpp"
#include "platform/render/ui_atlas.hpp"

namespace {

// The page's RGBA at pixel (x, y).
const uint8_t* PageAt(const UiAtlas& a, int x, int y) {
  return &a.pixels()[(static_cast<size_t>(y) * UiAtlas::kSize + static_cast<size_t>(x)) * 4];
}

TEST(UiAtlasTest, APictureIsPlacedWithItsEdgesRepeatedAround) {
  UiAtlas a;
  // 2 x 1: red on the left, blue on the right.
  const uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 255};
  UiAtlas::Rect r;
  ASSERT_TRUE(a.Add(2, 1, px, r));
  const int x = static_cast<int>(r.u0 * UiAtlas::kSize + 0.5f), y = static_cast<int>(r.v0 * UiAtlas::kSize + 0.5f);
  EXPECT_EQ(x % UiAtlas::kPad, 0);
  EXPECT_NEAR((r.u1 - r.u0) * UiAtlas::kSize, 2.0f, 1e-3f);
  EXPECT_EQ(PageAt(a, x, y)[0], 255);
  EXPECT_EQ(PageAt(a, x + 1, y)[2], 255);
  // The farthest border pixels on each side still repeat the nearest edge.
  EXPECT_EQ(PageAt(a, x - UiAtlas::kPad, y - UiAtlas::kPad)[0], 255);
  EXPECT_EQ(PageAt(a, x + 1 + UiAtlas::kPad, y + UiAtlas::kPad)[2], 255);
  EXPECT_LE(a.dirtyBegin(), y - UiAtlas::kPad);
  EXPECT_GE(a.dirtyEnd(), y + 1 + UiAtlas::kPad);
}

TEST(UiAtlasTest, TakesSmoothTexturesUpToTheLimitAndLeavesTheRestToTheirOwn) {
  struct Case {
    int w, h;
    Texture2D::Filter filter;
    bool placed;
  };
  const Case cases[] = {
      {UiAtlas::kMaxSide, 8, Texture2D::Filter::Bilinear, true},
      {UiAtlas::kMaxSide + 1, 8, Texture2D::Filter::Bilinear, false},
      {8, UiAtlas::kMaxSide + 1, Texture2D::Filter::Bilinear, false},
      {8, 8, Texture2D::Filter::Point, false},  // pixel art keeps its hard texels
  };
  for (const Case& c : cases) {
    UiAtlas a;
    auto t = std::make_shared<Texture2D>(c.w, c.h);
    t->filterMode = c.filter;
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
    held.push_back(std::make_shared<Texture2D>(UiAtlas::kMaxSide - 2 * UiAtlas::kPad, 600));
    if (!a.Find(held.back(), r)) break;
    ++placed;
  }
  EXPECT_EQ(placed, 5);  // one beside the kept picture, then two on each of two more shelves
  a.ResetGameTextures();
  auto fresh = std::make_shared<Texture2D>(64, 64);
  ASSERT_TRUE(a.Find(fresh, r));
  EXPECT_GT(r.u0, kept.u1);  // placed after the kept picture, not over it
  EXPECT_EQ(PageAt(a, static_cast<int>(kept.u0 * UiAtlas::kSize), static_cast<int>(kept.v0 * UiAtlas::kSize))[3], 255);
}

TEST(DrawBatchTest, SharedPagesMergeImagesAndTextUntilTwoOwnTexturesMeet) {
  UiAtlas atlas;
  SharedPages pages;
  pages.atlas = &atlas;
  pages.white = {0.5f, 0.5f, 0.5f, 0.5f};
  pages.corner = {0.25f, 0.25f, 0.75f, 0.75f};
  DrawBatch b;
  b.SetSharedPages(&pages);
  auto smooth = std::make_shared<Texture2D>(16, 16);
  auto pixelArt = std::make_shared<Texture2D>(16, 16);
  pixelArt->filterMode = Texture2D::Filter::Point;
  auto otherArt = std::make_shared<Texture2D>(16, 16);
  otherArt->filterMode = Texture2D::Filter::Point;
  const DynVertex lo = MakeVertex({0, 0, 0}, -0.5f, 0.0f, Color::white());
  const DynVertex hi = MakeVertex({0, 0, 0}, 1.0f, 2.0f, Color::white());

  b.Use(BuiltinTexture::RoundedCorner);
  b.Triangle(lo, hi, hi);
  b.Use(BuiltinTexture::FontBold);
  b.Triangle(lo, lo, lo);
  b.Use(smooth);
  b.Triangle(lo, lo, lo);
  b.Use(pixelArt);  // the open range takes it
  b.Triangle(lo, lo, lo);
  b.Use(BuiltinTexture::White);
  b.Triangle(lo, lo, lo);
  b.Use(otherArt);  // a second own texture ends the range
  b.Triangle(lo, lo, lo);
  b.Use(BuiltinTexture::Font);
  b.Triangle(lo, lo, lo);

  ASSERT_EQ(b.ranges().size(), 2u);
  EXPECT_EQ(b.ranges()[0].count, 15u);
  EXPECT_EQ(b.ranges()[0].texture, pixelArt);
  EXPECT_EQ(b.ranges()[1].count, 6u);
  EXPECT_EQ(b.ranges()[1].texture, otherArt);

  const auto& v = b.vertices();
  EXPECT_EQ(v[0].page, TexturePage::Atlas);
  EXPECT_FLOAT_EQ(v[0].u, 0.25f);  // clamped to the corner picture's left edge
  EXPECT_FLOAT_EQ(v[1].u, 0.75f);
  EXPECT_FLOAT_EQ(v[1].v, 0.75f);
  EXPECT_EQ(v[3].page, TexturePage::FontBold);
  EXPECT_FLOAT_EQ(v[3].u, -0.5f);  // fonts keep their own coordinates
  EXPECT_EQ(v[6].page, TexturePage::Atlas);
  EXPECT_EQ(v[9].page, TexturePage::Own);
  EXPECT_FLOAT_EQ(v[12].u, 0.5f);
  EXPECT_EQ(v[18].page, TexturePage::Font);
}

}  // namespace
