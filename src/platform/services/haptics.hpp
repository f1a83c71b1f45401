#pragma once

/// The vibration plug-in. On a desktop there is no motor: pulses are counted (and could drive
/// a rumble-capable game controller later).
class Haptics {
 public:
  static void Initialize() { initialized = true; }
  /// One short pulse.
  static void ShortPulse() { ++pulses; }
  static inline bool initialized = false;
  static inline int pulses = 0;
};
