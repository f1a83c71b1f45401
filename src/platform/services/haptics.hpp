#pragma once

/// The vibration plug-in. A desktop has no motor: every pulse is a "haptic" trace event, and
/// rumbles the game controller in use once UseGameControllers has been called (windowed runs).
class Haptics {
 public:
  static void Initialize() { initialized = true; }
  /// Opens the game controllers (GameControllers) so pulses can rumble one plugged in now or
  /// later; false when they cannot start (pulses then only reach the trace).
  static bool UseGameControllers();
  /// Closes the controller and the subsystem.
  static void StopGameControllers();
  /// One short pulse (about 60 ms on a controller).
  static void ShortPulse();

  static inline bool initialized = false;
  /// Pulses since start.
  static inline int pulses = 0;
};
