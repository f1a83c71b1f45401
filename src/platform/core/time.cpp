/*
 * Puts the shared clocks back to the values their declarations start with, pause included.
 */
#include "platform/core/time.hpp"

void Time::Reset() {
  deltaTime = 0.0f;
  unscaledDeltaTime = 0.0f;
  time = 0.0;
  realtimeSinceStartup = 0.0;
  timeScale = 1.0f;
  paused = false;
  frameCount = 0;
  fixedDeltaTime = 0.02f;
  inFixedTimeStep = false;
  targetFrameRate = 60;
}
