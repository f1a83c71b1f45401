#pragma once
#include <cstdint>

/// Frame and game clocks, written only by the Engine's frame loop.
struct Time {
  /// Scaled seconds of the current frame (0 under time scale 0; the fixed step inside FixedUpdate).
  static inline float deltaTime = 0.0f;
  /// Real seconds of the current frame, ignoring timeScale.
  static inline float unscaledDeltaTime = 0.0f;
  /// Game seconds since start, scaled by timeScale.
  static inline double time = 0.0;
  /// Real seconds since start (the frame's start); headless runs advance it by the frame length.
  static inline double realtimeSinceStartup = 0.0;
  /// Scale of game time: 0 freezes game waits, tweens and physics.
  static inline float timeScale = 1.0f;
  /// The player paused the game: game time stands still whatever timeScale says (an advert that
  /// ends does not end the pause), and only behaviours that run while paused get Update and
  /// routine steps, so nothing under the pause overlay reads the pointer.
  static inline bool paused = false;
  /// Frames begun since start; the first frame is 1.
  static inline int64_t frameCount = 0;
  /// Length of one physics step in game seconds.
  static inline float fixedDeltaTime = 0.02f;
  /// True while FixedUpdate and physics callbacks run.
  static inline bool inFixedTimeStep = false;
  /// Target frame rate asked for by the game (informational on desktop; the window uses vsync).
  static inline int targetFrameRate = 60;

  /// Puts every clock back to its start value (between test scenes).
  static void Reset();
};
