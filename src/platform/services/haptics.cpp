#include "platform/services/haptics.hpp"

#include "platform/app/trace.hpp"
#include "platform/input/game_controllers.hpp"

bool Haptics::UseGameControllers() { return GameControllers::Open(); }

void Haptics::StopGameControllers() { GameControllers::Close(); }

void Haptics::ShortPulse() {
  ++pulses;
  Trace::Event("haptic");
  // The controller in use, whichever was plugged in last; none plugged in, only the trace.
  GameControllers::Rumble(0x5000, 0xA000, 60);
}
