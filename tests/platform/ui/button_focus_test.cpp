#include <gtest/gtest.h>

#include "platform/input/game_pad.hpp"
#include "platform/input/play_input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/button_focus.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "platform/ui/ui_fixture.hpp"

namespace {

// A screen of five buttons: a row of three at the top, one below the middle of the row and a
// close button off to the right at the bottom.
class ButtonFocusTest : public UITest {
 protected:
  ButtonFocusTest() {
    engine.AddSystem(&events);
    engine.AddSystem(&focus);
    canvas = Canvas::Create(scene(), "Canvas");
    left = Make("Left", {-300, 400});
    middle = Make("Middle", {0, 400});
    right = Make("Right", {300, 400});
    below = Make("Below", {0, 0});
    close = Make("Close", {400, -500});
  }
  ~ButtonFocusTest() override {
    engine.RemoveSystem(&focus);
    engine.RemoveSystem(&events);
  }
  Button* Make(const std::string& name, Vector2 pos) {
    RectTransform* rt = Box(name, canvas->transform(), pos, {200, 120});
    rt->gameObject()->AddComponent<Image>();
    Button* b = rt->gameObject()->AddComponent<Button>();
    b->onClick.AddListener([this, b] { clicked = b; });
    return b;
  }
  void Key(KeyCode k) {
    Input::KeyDown(k);
    engine.Step();
    Input::KeyUp(k);
  }
  void Pad(PadButton b) {
    GamePad::ButtonDown(b);
    engine.Step();
    GamePad::ButtonUp(b);
  }
  Button* focused() { return focus.focused(); }

  UIEventSystem events;
  ButtonFocus focus;
  Canvas* canvas = nullptr;
  Button *left = nullptr, *middle = nullptr, *right = nullptr, *below = nullptr, *close = nullptr;
  Button* clicked = nullptr;
};

TEST_F(ButtonFocusTest, TabWalksTheButtonsInReadingOrderAndShiftTabWalksBack) {
  EXPECT_EQ(focused(), nullptr);
  Button* order[] = {left, middle, right, below, close, left};
  for (Button* expected : order) {
    Key(KeyCode::Tab);
    EXPECT_EQ(focused(), expected) << expected->gameObject()->name;
  }
  Input::KeyDown(KeyCode::LeftShift);
  Key(KeyCode::Tab);
  EXPECT_EQ(focused(), close);  // back past the first wraps to the last
  Key(KeyCode::Tab);
  EXPECT_EQ(focused(), below);
  Input::KeyUp(KeyCode::LeftShift);
  // A quick Shift+Tab whose Shift is pressed and let go before the frame reads it walks back too.
  Input::KeyDown(KeyCode::LeftShift);
  Input::KeyDown(KeyCode::Tab);
  Input::KeyUp(KeyCode::Tab);
  Input::KeyUp(KeyCode::LeftShift);
  engine.Step();
  EXPECT_EQ(focused(), right);
}

TEST_F(ButtonFocusTest, TheDPadMovesToTheNearestButtonThatWayAndStaysAtTheEdge) {
  Pad(PadButton::DPadDown);
  EXPECT_EQ(focused(), left);  // from no focus, the first button
  Pad(PadButton::DPadRight);
  EXPECT_EQ(focused(), middle);
  Pad(PadButton::DPadDown);
  EXPECT_EQ(focused(), below);  // straight below, not the nearer-in-height corner button
  Pad(PadButton::DPadDown);
  EXPECT_EQ(focused(), close);
  Pad(PadButton::DPadRight);
  EXPECT_EQ(focused(), close);  // nothing further right
  Pad(PadButton::DPadUp);
  EXPECT_EQ(focused(), right);  // more nearly straight above than the one below the row
  Pad(PadButton::DPadLeft);
  EXPECT_EQ(focused(), middle);
  Pad(PadButton::DPadLeft);
  EXPECT_EQ(focused(), left);
  Pad(PadButton::DPadUp);
  EXPECT_EQ(focused(), left);
}

TEST_F(ButtonFocusTest, TheActionPressesTheFocusedButtonAndTheGameDoesNotSeeIt) {
  // Without a focus the action is the game's.
  Input::KeyDown(KeyCode::Space);
  EXPECT_TRUE(PlayInput::ActionDown());
  engine.Step();
  Input::KeyUp(KeyCode::Space);
  EXPECT_EQ(clicked, nullptr);

  Key(KeyCode::Tab);
  Key(KeyCode::Tab);
  for (KeyCode k : {KeyCode::Return, KeyCode::Space}) {
    clicked = nullptr;
    Input::KeyDown(k);
    engine.Step();
    EXPECT_EQ(clicked, middle);
    EXPECT_FALSE(PlayInput::ActionDown());
    Input::KeyUp(k);
  }
  clicked = nullptr;
  GamePad::ButtonDown(PadButton::A);
  engine.Step();
  EXPECT_EQ(clicked, middle);
  // A button that is not interactable keeps no focus and clicks nothing.
  middle->interactable = false;
  Key(KeyCode::Return);
  EXPECT_EQ(focused(), nullptr);
}

TEST_F(ButtonFocusTest, CoveredHiddenAndPointerPressesLeaveNoFocus) {
  // A panel over the lower half: the buttons beneath it cannot take the focus.
  RectTransform* panel = Widget("Panel", canvas->transform(), {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  panel->gameObject()->AddComponent<Image>();
  EXPECT_EQ(focus.Candidates(), (std::vector<Button*>{left, middle, right}));
  panel->gameObject()->SetActive(false);

  Key(KeyCode::Tab);
  ASSERT_EQ(focused(), left);
  left->gameObject()->SetActive(false);
  engine.Step();
  EXPECT_EQ(focused(), nullptr);

  Key(KeyCode::Tab);
  ASSERT_EQ(focused(), middle);
  Input::PointerDown({10, 10});
  engine.Step();
  EXPECT_EQ(focused(), nullptr);
}

// Esc and the controller's B press the way out of the panel on top, and only one a press could
// reach: one under another panel stays put.
TEST_F(ButtonFocusTest, EscAndBPressTheReachableWayOut) {
  close->cancel = true;
  Key(KeyCode::Escape);
  EXPECT_EQ(clicked, close);
  clicked = nullptr;
  Pad(PadButton::B);
  EXPECT_EQ(clicked, close);
  clicked = nullptr;
  RectTransform* panel = Widget("Panel", canvas->transform(), {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  panel->gameObject()->AddComponent<Image>();
  Key(KeyCode::Escape);
  EXPECT_EQ(clicked, nullptr);
  close->cancel = false;
  panel->gameObject()->SetActive(false);
  Key(KeyCode::Escape);
  EXPECT_EQ(clicked, nullptr) << "no button is the way out";
}

TEST(GamePadTest, TheStickRestsInsideTheDeadZoneAndScalesPastIt) {
  struct Case {
    Vector2 raw;
    Vector2 read;
  } cases[] = {
      {{0.0f, 0.0f}, {0.0f, 0.0f}},
      {{GamePad::kDeadZone, 0.0f}, {0.0f, 0.0f}},          // the last resting value
      {{0.0f, -0.625f}, {0.0f, -0.5f}},                      // halfway past the dead zone
      {{1.0f, 0.0f}, {1.0f, 0.0f}},
      {{2.0f, 0.0f}, {1.0f, 0.0f}},                          // out of range is clamped
      {{1.0f, 1.0f}, {0.70710677f, 0.70710677f}},            // a corner reads at most 1 long
  };
  for (const Case& c : cases) {
    GamePad::SetLeftStick(c.raw);
    EXPECT_NEAR(GamePad::leftStick().x, c.read.x, 1e-5f) << c.raw.x << "," << c.raw.y;
    EXPECT_NEAR(GamePad::leftStick().y, c.read.y, 1e-5f) << c.raw.x << "," << c.raw.y;
  }
  GamePad::SetLeftStick({GamePad::kDeadZone + 0.01f, 0.0f});
  EXPECT_GT(GamePad::leftStick().x, 0.0f);  // the first value that moves
  // Pulling the controller out lets go of everything held on it.
  GamePad::SetConnected(true);
  GamePad::ButtonDown(PadButton::A);
  GamePad::SetConnected(false);
  EXPECT_FALSE(GamePad::GetButton(PadButton::A));
  EXPECT_EQ(GamePad::leftStick(), Vector2(0.0f));
}

TEST(PlayInputTest, ArrowsLettersAndTheStickGiveOneDirection) {
  Input::Reset();
  Input::KeyDown(KeyCode::UpArrow);
  Input::KeyDown(KeyCode::D);
  EXPECT_NEAR(PlayInput::Direction(true).x, 0.70710677f, 1e-5f);
  EXPECT_NEAR(PlayInput::Direction(true).y, 0.70710677f, 1e-5f);
  // With the letters taken by developer keys only the arrows count.
  EXPECT_EQ(PlayInput::Direction(false), Vector2(0.0f, 1.0f));
  Input::KeyDown(KeyCode::DownArrow);
  EXPECT_EQ(PlayInput::Direction(false), Vector2(0.0f, 0.0f));  // opposite keys cancel
  Input::Reset();
  GamePad::SetLeftStick({-0.625f, 0.0f});
  EXPECT_NEAR(PlayInput::Direction().x, -0.5f, 1e-5f);
  Input::Reset();
}

}  // namespace
