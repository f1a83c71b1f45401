#include "platform/services/haptics.hpp"

#include <SDL2/SDL.h>

#include "platform/app/trace.hpp"

namespace {
bool controllersOn = false;
SDL_GameController* controller = nullptr;

// The first connected controller, opened on demand; unplugging it closes it, so the next pulse
// finds another.
SDL_GameController* Controller() {
  if (controller && !SDL_GameControllerGetAttached(controller)) {
    SDL_GameControllerClose(controller);
    controller = nullptr;
  }
  if (!controller) {
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i)
      if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
  }
  return controller;
}
}  // namespace

bool Haptics::UseGameControllers() {
  if (controllersOn) return true;
  controllersOn = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return controllersOn;
}

void Haptics::StopGameControllers() {
  if (!controllersOn) return;
  if (controller) SDL_GameControllerClose(controller);
  controller = nullptr;
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  controllersOn = false;
}

void Haptics::ShortPulse() {
  ++pulses;
  Trace::Event("haptic");
  if (!controllersOn) return;
  if (SDL_GameController* c = Controller()) SDL_GameControllerRumble(c, 0x5000, 0xA000, 60);
}
