#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "platform/input/game_controllers.hpp"
#include "platform/input/game_pad.hpp"
#include "platform/input/input.hpp"

namespace {
// SDL's virtual controllers stand in for a plugged-in pad: the events they raise go through the
// same handling as a real one's.
class GameControllersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    ASSERT_TRUE(GameControllers::Open());
  }
  void TearDown() override {
    while (!plugged_.empty()) Unplug(plugged_.back());
    GameControllers::Close();
    Input::Reset();
  }
  // Plugs in a virtual controller; returns its instance id.
  SDL_JoystickID Plug() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    plugged_.push_back(id);
    Pump();
    return id;
  }
  void Unplug(SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    std::erase(plugged_, id);
    Pump();
  }
  void Pump() {
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) GameControllers::HandleEvent(e);
  }
  std::vector<SDL_JoystickID> plugged_;
};

TEST_F(GameControllersTest, APluggedControllerFeedsThePadAndPullingItOutLetsGo) {
  EXPECT_FALSE(GamePad::connected());
  const SDL_JoystickID id = Plug();
  ASSERT_TRUE(GamePad::connected());

  // The game opened it; its joystick is the one to press.
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(id);
  ASSERT_NE(joystick, nullptr);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
  Pump();
  EXPECT_TRUE(GamePad::GetButtonDown(PadButton::A));
  EXPECT_TRUE(GamePad::GetButton(PadButton::DPadDown));
  EXPECT_FLOAT_EQ(GamePad::leftStick().y, 1.0f);  // SDL counts down; the game up

  Unplug(id);
  EXPECT_FALSE(GamePad::connected());
  EXPECT_FALSE(GamePad::GetButton(PadButton::A));
  EXPECT_EQ(GamePad::leftStick(), Vector2(0.0f));
}

TEST_F(GameControllersTest, AnotherControllerTakesOverWhenTheOneInUseIsPulledOut) {
  const SDL_JoystickID first = Plug();
  const SDL_JoystickID second = Plug();
  EXPECT_EQ(SDL_JoystickFromInstanceID(second), nullptr);  // one controller in use at a time
  Unplug(first);
  EXPECT_TRUE(GamePad::connected());
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(second);
  ASSERT_NE(joystick, nullptr);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
  Pump();
  EXPECT_TRUE(GamePad::GetButton(PadButton::B));
}
}  // namespace
