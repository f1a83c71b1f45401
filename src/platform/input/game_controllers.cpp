/*
 * Keeps at most one SDL controller open and turns its events into GamePad calls. The open handle
 * and its instance id sit in file-level variables that change together, and input from other
 * devices is dropped by comparing ids. HandleEvent and Rumble do nothing until Open has succeeded.
 * Start-up and hot-plugging both go through OpenFirstAvailable, while Close and unplugging share
 * Release.
 */
#include "platform/input/game_controllers.hpp"

#include <SDL2/SDL.h>

#include "platform/core/log.hpp"
#include "platform/input/game_pad.hpp"

namespace {
SDL_GameController* current = nullptr;
// SDL instance ids are not negative, so -1 matches no device while nothing is open.
SDL_JoystickID currentId = -1;

// Returns false and leaves out unwritten for a button without a PadButton, such as the guide
// button, so callers must test the result before using it.
bool MapButton(Uint8 b, PadButton& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = PadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = PadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::DPadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::DPadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::DPadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::DPadRight; return true;
    default: return false;
  }
}

// Sint16 runs from -32768 to 32767, so each side has its own divisor: both ends then land exactly
// on -1 and 1.
float Axis(Sint16 v) { return v < 0 ? static_cast<float>(v) / 32768.0f : static_cast<float>(v) / 32767.0f; }

void Release() {
  if (current) SDL_GameControllerClose(current);
  current = nullptr;
  currentId = -1;
  GamePad::SetConnected(false);
}
}  // namespace

bool GameControllers::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("game controllers are not available: ") + SDL_GetError());
    return false;
  }
  open_ = true;
  // Finding no controller is not a failure: support stays on and a later device-added event brings
  // one in.
  OpenFirstAvailable();
  return true;
}

void GameControllers::Close() {
  if (!open_) return;
  // The handle has to be closed while the subsystem it came from is still running.
  Release();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  open_ = false;
}

void GameControllers::OpenFirstAvailable() {
  for (int i = 0; i < SDL_NumJoysticks() && !current; ++i) {
    if (!SDL_IsGameController(i)) continue;
    current = SDL_GameControllerOpen(i);
    if (!current) continue;
    // Later events name an open controller by this instance id, not by the device index i.
    currentId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(current));
    GamePad::SetConnected(true);
    const char* name = SDL_GameControllerName(current);
    Log::Info(std::string("game controller in use: ") + (name ? name : "unnamed"));
  }
}

void GameControllers::HandleEvent(const SDL_Event& e) {
  if (!open_) return;
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here the event carries a device index rather than an instance id, so the device list is
      // searched again instead of comparing ids.
      if (!current) OpenFirstAvailable();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (e.cdevice.which == currentId) {
        // Whatever was held on it is let go, so nothing stays pressed; another pad takes over.
        Release();
        OpenFirstAvailable();
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.which != currentId) break;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // Both axes are read because the event carries only the one that moved, while SetLeftStick
        // replaces the whole stick.
        const float x = Axis(SDL_GameControllerGetAxis(current, SDL_CONTROLLER_AXIS_LEFTX));
        const float y = Axis(SDL_GameControllerGetAxis(current, SDL_CONTROLLER_AXIS_LEFTY));
        GamePad::SetLeftStick(Vector2(x, -y));  // SDL counts y downwards
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      PadButton b;
      if (e.cbutton.which != currentId || !MapButton(e.cbutton.button, b)) break;
      if (e.type == SDL_CONTROLLERBUTTONDOWN)
        GamePad::ButtonDown(b);
      else
        GamePad::ButtonUp(b);
      break;
    }
    default: break;
  }
}

bool GameControllers::Rumble(uint16_t low, uint16_t high, uint32_t ms) {
  if (!open_ || !current) return false;
  return SDL_GameControllerRumble(current, low, high, ms) == 0;
}
