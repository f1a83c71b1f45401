/*
 * Drives UI buttons with simulated pointer input and counts the clicks that reach their listeners.
 * Pointer calls take effect when the engine steps the registered event system, so a test sets the
 * pointer, steps, and then checks counters or the pressed state. Taps use screen pixels from the
 * bottom left, while boxes are placed from the canvas centre: on the 1080 x 1920 screen an offset
 * of (0, -600) lies at (540, 360).
 */
#include <gtest/gtest.h>

#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "platform/ui/ui_fixture.hpp"

namespace {

class ButtonTest : public UITest {
 protected:
  // The engine is handed a pointer to a member of this fixture, so the destructor must take it out
  // again before that member is destroyed.
  ButtonTest() { engine.AddSystem(&events); }
  ~ButtonTest() override { engine.RemoveSystem(&events); }

  // The listener captures the pointer, not the count, so the caller's counter must outlive the
  // last click on the button.
  Button* MakeButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, int* clicks) {
    RectTransform* rt = Box(name, parent, pos, size);
    rt->gameObject()->AddComponent<Image>();
    Button* b = rt->gameObject()->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  /// A tap: press in one frame, release in the next, at a screen point.
  void Tap(Vector2 at) {
    Input::PointerDown(at);
    engine.Step();
    Input::PointerUp(at);
    engine.Step();
  }

  UIEventSystem events;
};

TEST_F(ButtonTest, TapClicksTheButtonUnderThePointerOnly) {
  Canvas* canvas = Canvas::Create(scene(), "Canvas");
  int start = 0, shop = 0;
  MakeButton("Start", canvas->transform(), {0, -600}, {400, 160}, &start);  // (340..740, 280..440)
  MakeButton("Shop", canvas->transform(), {0, 0}, {200, 200}, &shop);
  Tap({540, 360});
  EXPECT_EQ(start, 1);
  EXPECT_EQ(shop, 0);
  Tap({100, 100});  // empty space
  Tap({741, 360});  // just outside
  EXPECT_EQ(start, 1);
  Tap({540, 960});
  EXPECT_EQ(shop, 1);
}

TEST_F(ButtonTest, ReleaseAwayFromTheButtonCancelsTheClick) {
  Canvas* canvas = Canvas::Create(scene(), "Canvas");
  int clicks = 0;
  Button* b = MakeButton("B", canvas->transform(), {0, 0}, {200, 200}, &clicks);
  Input::PointerDown({540, 960});
  engine.Step();
  // The press alone sets the pressed state and no click. The release then comes 540 pixels above
  // the centre, well past the half height of 100.
  EXPECT_TRUE(b->isPressed());
  Input::PointerMove({900, 1500});
  Input::PointerUp({900, 1500});
  engine.Step();
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, WhatIsDrawnOnTopTakesThePress) {
  Canvas* canvas = Canvas::Create(scene(), "Canvas");
  int under = 0, over = 0, popupClicks = 0;
  Button* below = MakeButton("Below", canvas->transform(), {0, 0}, {300, 300}, &under);
  // A later sibling draws on top of the first one.
  MakeButton("Above", canvas->transform(), {100, 0}, {300, 300}, &over);
  // Below spans x 390 to 690 and Above 490 to 790, so 640 lies in both and 420 in the lower one
  // alone.
  Tap({640, 960});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  Tap({420, 960});  // only the lower one is there
  EXPECT_EQ(under, 1);

  // A full-screen panel on a higher canvas blocks both, though it is no button.
  Canvas* popup = Canvas::Create(scene(), "Popup");
  popup->sortingOrder = 5;
  // Anchors from (0, 0) to (1, 1) with a zero size delta stretch the panel over the whole canvas.
  RectTransform* panel = Widget("Panel", popup->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  panel->gameObject()->AddComponent<Image>(Color(0, 0, 0, 0.5f));
  MakeButton("Close", panel->transform(), {0, -500}, {200, 100}, &popupClicks);
  Tap({420, 960});
  EXPECT_EQ(under, 1);
  Tap({540, 460});
  EXPECT_EQ(popupClicks, 1);

  // Hidden, the panel lets presses through again; a non-interactable button blocks them.
  panel->gameObject()->SetActive(false);
  below->interactable = false;
  Tap({420, 960});
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 1);
  below->interactable = true;
  Tap({420, 960});
  EXPECT_EQ(under, 2);
}

TEST_F(ButtonTest, PressAndReleaseInOneFrameClicksAndHiddenButtonsNever) {
  Canvas* canvas = Canvas::Create(scene(), "Canvas");
  int clicks = 0;
  Button* b = MakeButton("B", canvas->transform(), {0, 0}, {200, 200}, &clicks);
  Input::PointerDown({540, 960});
  Input::PointerUp({540, 960});
  engine.Step();  // the press; the release shows in the next frame
  engine.Step();
  EXPECT_EQ(clicks, 1);
  b->gameObject()->SetActive(false);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  // The pointer was last at the hidden button's centre, so an inactive object must not count as UI
  // under it either.
  EXPECT_FALSE(UIEventSystem::IsPointerOverUI());
}

TEST_F(ButtonTest, HitTestUsesCanvasUnitsOnAnyScreen) {
  // Half the width and height give a scale of 0.5, so pixel (270, 180) is canvas point (540, 360).
  // HitTest takes the canvas point, Tap the pixel.
  Screen::width = 540;
  Screen::height = 960;
  Canvas* canvas = Canvas::Create(scene(), "Canvas");
  int clicks = 0;
  Button* b = MakeButton("B", canvas->transform(), {0, -600}, {400, 160}, &clicks);
  EXPECT_TRUE(b->HitTest({540, 360}));
  EXPECT_FALSE(b->HitTest({540, 500}));
  Tap({270, 180});  // the same spot in pixels of the half-size window
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HandlerMayRebindItsOwnButton) {
  Canvas* canvas = Canvas::Create(scene(), "Canvas");
  int first = 0, second = 0;
  Button* b = MakeButton("B", canvas->transform(), {0, 0}, {200, 200}, &first);
  // Changes the listener list while it is being invoked. The new listener must wait for the next
  // click: if it also ran in the first one, second would end at 2. The closure still reads b after
  // the removal, so it has to stay alive until it returns.
  b->onClick.AddListener([&] {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([&] { ++second; });
  });
  Tap({540, 960});
  Tap({540, 960});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

}  // namespace
