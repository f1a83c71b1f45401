/*
 * Checks the polygon made for radial fills and the way a draw batch groups vertices by texture.
 * Two helpers measure a polygon as a fan of triangles around its first point, so the fill test can
 * judge area and side without fixing the exact vertices.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/draw_batch.hpp"

namespace {

// Adds half the cross product of each triangle as an absolute value, so either winding gives the
// same area. Fewer than three points give 0.
float Area(const std::vector<Vector2>& fan) {
  float a = 0.0f;
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    Vector2 u = fan[i] - fan[0], v = fan[i + 1] - fan[0];
    a += 0.5f * std::fabs(u.x * v.y - u.y * v.x);
  }
  return a;
}

// A point is inside a triangle when its three side values do not mix signs. Zero counts as
// neither, so points on an edge are covered.
bool Covers(const std::vector<Vector2>& fan, Vector2 p) {
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    Vector2 a = fan[0], b = fan[i], c = fan[i + 1];
    auto side = [](Vector2 o, Vector2 x, Vector2 y) { return (x.x - o.x) * (y.y - o.y) - (x.y - o.y) * (y.x - o.x); };
    float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

TEST(RadialFillTest, WedgesCoverTheRightShareAndSide) {
  // A 200 x 100 rectangle; each fill's area is its share of the whole, and a probe point on
  // the side the sweep reaches first is covered while one on the far side is not.
  const Vector2 lo(0, 0), hi(200, 100), mid(100, 50);
  // Angles are in degrees, with 90 pointing up. Share does not always follow angle: 45 degrees
  // from the corner cuts off the triangle (0, 0), (0, 100), (100, 100), which is 5000 of 20000, or
  // 0.25.
  struct Case {
    const char* name;
    Vector2 center;
    float start, sweep;
    bool cw;
    float share;
    Vector2 inside, outside;
  };
  const Case cases[] = {
      {"360 from bottom, clockwise, half", mid, -90, 180, true, 0.5f, {20, 50}, {180, 50}},
      {"360 from bottom, counter-clockwise, half", mid, -90, 180, false, 0.5f, {180, 50}, {20, 50}},
      {"360 from top, clockwise, quarter", mid, 90, 90, true, 0.25f, {150, 90}, {50, 90}},
      {"360 full", mid, -90, 360, true, 1.0f, {1, 1}, {-1, -1}},
      {"180 round the bottom edge, half", {100, 0}, 180, 90, true, 0.5f, {20, 50}, {180, 50}},
      {"90 round the bottom-left corner", {0, 0}, 90, 45, true, 0.25f, {10, 80}, {190, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vector2> fan;
    RadialFillPolygon(lo, hi, c.center, c.start, c.sweep, c.cw, fan);
    EXPECT_NEAR(Area(fan) / 20000.0f, c.share, 2e-3f);
    EXPECT_TRUE(Covers(fan, c.inside));
    EXPECT_FALSE(Covers(fan, c.outside));
  }
  std::vector<Vector2> none;
  RadialFillPolygon(lo, hi, mid, 0, 0, true, none);
  EXPECT_TRUE(none.empty());
}

TEST(DrawBatchTest, RangesMergeUntilTheTextureChanges) {
  DrawBatch b;
  auto tex = std::make_shared<Texture2D>(2, 2);
  DynVertex v = MakeVertex({0, 0, 0}, 0, 0, Color::white());
  b.Use(BuiltinTexture::White);
  b.Quad(v, v, v, v);
  b.Use(BuiltinTexture::White);
  b.Triangle(v, v, v);
  b.Use(tex);
  b.Quad(v, v, v, v);
  b.Use(BuiltinTexture::Font);
  b.Use(tex);  // an empty range is reused, not left behind
  b.Triangle(v, v, v);
  ASSERT_EQ(b.ranges().size(), 2u);
  // A quad adds 6 vertices and a triangle 3, and first continues where the previous range ended.
  EXPECT_EQ(b.ranges()[0].count, 9u);
  EXPECT_EQ(b.ranges()[1].first, 9u);
  EXPECT_EQ(b.ranges()[1].count, 9u);
  EXPECT_EQ(b.ranges()[1].texture, tex);
}

}  // namespace
