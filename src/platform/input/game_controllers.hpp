#pragma once
#include <cstdint>

union SDL_Event;

/// SDL's game-controller side of the input: opens a controller when one is plugged in (or was
/// already), feeds GamePad from its events, and lets go of it when it is pulled out, turning to
/// another one still plugged in. Only windowed runs open it; headless runs and tests feed GamePad.
class GameControllers {
 public:
  /// Starts SDL's controller support; false when it cannot (the game then plays without one).
  static bool Open();
  /// Lets go of the controller and stops the support.
  static void Close();
  static bool isOpen() { return open_; }
  /// Takes the controller events out of the window's event stream; others are left alone.
  static void HandleEvent(const SDL_Event& event);
  /// Rumbles the controller in use for a moment; false when there is none or it cannot.
  static bool Rumble(uint16_t lowMotor, uint16_t highMotor, uint32_t milliseconds);

 private:
  static void OpenFirstAvailable();
  static inline bool open_ = false;
};
