#include <gtest/gtest.h>

#include "meta/device_hint.hpp"
#include "platform/input/game_pad.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/text.hpp"
#include "support/scene_fixture.hpp"

// A hint names the pointer's gesture until the player plays with the keys or a controller, then
// the keys', and goes back with the next press of the pointer. Keys outside play leave it.
class DeviceHintTest : public SceneTest {};

TEST_F(DeviceHintTest, TheHintNamesTheControlsInUse) {
  GameObject* go = scene().CreateGameObject("Hint");
  auto* hint = go->AddComponent<DeviceHint>();
  hint->label = go->AddComponent<Text>();
  hint->pointerText = "drag";
  hint->keysText = "keys";
  engine.Step();
  EXPECT_EQ(hint->label->text, "drag");

  Input::KeyDown(KeyCode::Escape);  // not a play key
  engine.Step();
  Input::KeyUp(KeyCode::Escape);
  engine.Step();
  EXPECT_EQ(hint->label->text, "drag");

  Input::KeyDown(KeyCode::UpArrow);
  engine.Step();
  Input::KeyUp(KeyCode::UpArrow);
  engine.Step();
  EXPECT_EQ(hint->label->text, "keys");

  Input::PointerDown({10, 10});
  engine.Step();
  Input::PointerUp({10, 10});
  engine.Step();
  EXPECT_EQ(hint->label->text, "drag");

  GamePad::SetConnected(true);
  GamePad::ButtonDown(PadButton::A);
  engine.Step();
  GamePad::ButtonUp(PadButton::A);
  engine.Step();
  EXPECT_EQ(hint->label->text, "keys");
  GamePad::SetConnected(false);
  Input::Reset();
}
