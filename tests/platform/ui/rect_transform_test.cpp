#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/ui_fixture.hpp"

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class RectTransformTest : public UITest {};

TEST_F(RectTransformTest, LayoutPlacesCornersOnTheScreen) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    Vector3 bottomLeft, topRight;  // screen pixels on the 1080 x 1920 screen
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 0}, {640, 1010, 0}},
      {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1840, 0}, {120, 1890, 0}},
      {"bottom bar stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 150}, {20, 10, 0}, {1060, 160, 0}},
      {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {50, 100, 0}, {1030, 1820, 0}},
      {"right edge, pivot right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 100}, {300, 80}, {770, 1020, 0}, {1070, 1100, 0}},
  };
  Canvas* canvas = Canvas::Create(scene(), "Canvas");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = Widget(c.name, canvas->transform(), c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
    canvas->UpdateLayout();
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    ExpectNear(corners[0], c.bottomLeft);
    ExpectNear(corners[2], c.topRight);
  }
}

TEST_F(RectTransformTest, ChildrenFollowParentSizeAndScale) {
  Canvas* canvas = Canvas::Create(scene(), "Canvas");
  RectTransform* panel = Box("Panel", canvas->transform(), {100, 0}, {400, 400});
  RectTransform* corner = Widget("Corner", panel->transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  panel->transform()->SetLocalScale(Vector3(2.0f));
  canvas->UpdateLayout();
  Vector3 c[4];
  corner->GetWorldCorners(c);
  // The panel's centre is at (640, 960); its top-right corner is 200 units out, doubled.
  ExpectNear(c[2], {1040, 1360, 0});
  ExpectNear(c[0], {940, 1260, 0});

  // Growing the parent moves an anchored child and keeps its anchored position.
  panel->SetSizeDelta({600, 400});
  canvas->UpdateLayout();
  corner->GetWorldCorners(c);
  ExpectNear(c[2], {1240, 1360, 0});
  EXPECT_EQ(corner->anchoredPosition(), Vector2(0, 0));
}

// The canvas's pass hands each widget its parent's size on the way down; a widget placing
// itself alone asks its ancestors. Both must agree through stretched chains, an object with no
// rectangle in between and a nested canvas.
TEST_F(RectTransformTest, TheCanvasPassPlacesADeepTreeAsEachWidgetPlacesItself) {
  auto build = [this](Canvas* canvas) {
    RectTransform* a = Widget("A", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, -20}, {-100, -300});
    RectTransform* b = Widget("B", a->transform(), {0, 0.5f}, {1, 1}, {0, 1}, {5, -5}, {-40, 60});
    RectTransform* c = Widget("C", b->transform(), {0.25f, 0}, {0.75f, 0.5f}, {1, 0}, {-3, 7}, {20, 10});
    GameObject* plain = scene().CreateGameObject("Plain", c->transform());
    RectTransform* d = Widget("D", plain->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {30, 40}, {50, 60});
    RectTransform* nested = Widget("Nested", b->transform(), {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    nested->gameObject()->AddComponent<Canvas>();
    RectTransform* e = Widget("E", nested->transform(), {1, 0}, {1, 1}, {1, 0.5f}, {-8, 0}, {30, -12});
    return std::vector<RectTransform*>{a, b, c, d, nested, e};
  };
  Canvas* byPass = Canvas::Create(scene(), "ByPass");
  Canvas* alone = Canvas::Create(scene(), "Alone");
  const std::vector<RectTransform*> p = build(byPass), q = build(alone);
  byPass->UpdateLayout();
  for (RectTransform* r : q) r->Sync();  // top-down, each asking its ancestors for sizes
  for (size_t i = 0; i < p.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectNear(p[i]->transform()->localPosition(), q[i]->transform()->localPosition());
    EXPECT_EQ(p[i]->size(), q[i]->size());
  }
  // Not trivially equal: B's top-left corner, its pivot, sits 5 in from A's top-left corner.
  Vector3 ac[4], bc[4];
  p[0]->GetWorldCorners(ac);
  p[1]->GetWorldCorners(bc);
  EXPECT_NEAR(bc[1].x, ac[0].x + 5.0f, 1e-3f);
  EXPECT_NEAR(bc[1].y, ac[1].y - 5.0f, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyBecomesTheAnchoredPosition) {
  Canvas* canvas = Canvas::Create(scene(), "Canvas");
  RectTransform* top = Widget("Top", canvas->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {100, 100});
  canvas->UpdateLayout();
  ExpectNear(top->transform()->position(), {540, 1820, 0});
  // A position tween writes the Transform; the layout must not snap it back.
  top->transform()->SetPosition({300, 1500, 0});
  canvas->UpdateLayout();
  ExpectNear(top->transform()->position(), {300, 1500, 0});
  EXPECT_NEAR(top->anchoredPosition().x, -240.0f, 1e-3f);
  EXPECT_NEAR(top->anchoredPosition().y, -420.0f, 1e-3f);
  // And an anchored-position write moves it again.
  top->SetAnchoredPosition3D({0, -160, 5});
  ExpectNear(top->transform()->position(), {540, 1760, 5});
}

TEST_F(RectTransformTest, CanvasScalesWithTheScreen) {
  using Match = Canvas::ScreenMatch;
  struct Case {
    int w, h;
    Match mode;
    float match;
    float scale;
    Vector2 size;
  };
  const Case cases[] = {
      {1080, 1920, Match::Expand, 1.0f, 1.0f, {1080, 1920}},
      {540, 960, Match::Expand, 1.0f, 0.5f, {1080, 1920}},
      {1920, 1080, Match::Expand, 1.0f, 0.5625f, {3413.333f, 1920}},  // landscape keeps the full height
      {540, 1200, Match::Expand, 1.0f, 0.5f, {1080, 2400}},           // a narrow window keeps the full width
      {540, 1200, Match::WidthOrHeight, 1.0f, 0.625f, {864, 1920}},   // matching the height cuts the sides
      {540, 1200, Match::WidthOrHeight, 0.0f, 0.5f, {1080, 2400}},    // matching the width
  };
  Canvas* canvas = Canvas::Create(scene(), "Canvas");
  RectTransform* full = Widget("Full", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
    Screen::width = c.w;
    Screen::height = c.h;
    canvas->screenMatch = c.mode;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->canvasSize().x, c.size.x, 0.01f);
    EXPECT_NEAR(canvas->canvasSize().y, c.size.y, 0.01f);
    // A widget stretched over the canvas covers the whole screen whatever its shape.
    canvas->UpdateLayout();
    Vector3 corners[4];
    full->GetWorldCorners(corners);
    ExpectNear(corners[0], {0, 0, 0}, 0.01f);
    ExpectNear(corners[2], {static_cast<float>(c.w), static_cast<float>(c.h), 0}, 0.01f);
  }
}

}  // namespace
