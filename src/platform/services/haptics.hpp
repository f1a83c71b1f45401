#pragma once

/// The vibration plug-in. A desktop has no motor: every pulse is a "haptic" trace event, and
/// rumbles a connected game controller once UseGameControllers has been called (windowed runs).
class Haptics {
 public:
  static void Initialize() { initialized = true; }
  /// Opens SDL's game-controller support so pulses can rumble a controller plugged in now or
  /// later; false when the subsystem cannot start (pulses then only reach the trace).
  static bool UseGameControllers();
  /// Closes the controller and the subsystem.
  static void StopGameControllers();
  /// One short pulse (about 60 ms on a controller).
  static void ShortPulse();

  static inline bool initialized = false;
  /// Pulses since start.
  static inline int pulses = 0;
};
