#include <gtest/gtest.h>

#include "platform/render/render_fixture.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace {
// Two windows in the middle of the screen, each with a wide bar reaching past both its sides;
// only the upper one is masked.
class RectMaskTest : public RenderTest {
 protected:
  Button* Window(Canvas* canvas, float y, bool masked) {
    GameObject* view = scene().CreateGameObject("View", canvas->transform());
    // Canvas units are half a pixel on this 540 x 960 window: a view spans x 170..370 px.
    view->AddComponent<RectTransform>()->AnchorAt(Vector2(0.5f), Vector2(0.0f, y), Vector2(400, 200));
    if (masked) view->AddComponent<RectMask2D>();
    GameObject* bar = scene().CreateGameObject("Bar", view->transform());
    bar->AddComponent<RectTransform>()->AnchorAt(Vector2(0.5f), Vector2(0.0f), Vector2(1000, 100));
    bar->AddComponent<Image>(Color(0.9f, 0.1f, 0.2f));
    return bar->AddComponent<Button>();
  }
  void Build() {
    Canvas* canvas = Canvas::Create(scene(), "Canvas");
    masked = Window(canvas, 0.0f, true);
    plain = Window(canvas, -400.0f, false);
  }
  Button* masked = nullptr;
  Button* plain = nullptr;
};

TEST_F(RectMaskTest, WhatLiesUnderAMaskDrawsAndTakesPressesOnlyInsideIt) {
  Build();
  Texture2D f = Draw();
  EXPECT_GT(f.GetPixel(270, 480).r, 0.8f) << "inside the view";
  EXPECT_GT(f.GetPixel(175, 480).r, 0.8f) << "just inside its left edge";
  EXPECT_LT(f.GetPixel(160, 480).r, 0.5f) << "just outside it";
  EXPECT_LT(f.GetPixel(400, 480).r, 0.5f) << "past its right edge";

  EXPECT_EQ(UIEventSystem::ButtonAtScreenPoint(Vector2(270, 480)), masked);
  EXPECT_EQ(UIEventSystem::ButtonAtScreenPoint(Vector2(120, 480)), nullptr);

  // Without a mask the bar shows and takes presses along its whole width (200 px lower).
  EXPECT_GT(f.GetPixel(120, 280).r, 0.8f);
  EXPECT_EQ(UIEventSystem::ButtonAtScreenPoint(Vector2(120, 280)), plain);
}
}  // namespace
