#pragma once
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class Button;
class RectTransform;

/// The centre of a widget on the screen, in pixels from the bottom-left.
Vector2 ScreenCenterOf(const RectTransform* rect);

/// With --autoplay, leads on from the end-of-level screens as a person would: when one of its
/// buttons has been showing for a moment, it presses and releases the pointer over it.
class MenuPilot : public Behaviour {
 public:
  std::vector<Button*> buttons;
  /// Seconds a screen shows before the pilot taps it (a person reads it first).
  float readSeconds = 1.0f;

  /// Presses are fed in a fixed step, before the frame's interface reads the pointer (input fed
  /// in Update would be cleared at the end of the frame before anything saw it).
  void FixedUpdate() override;

 private:
  Button* waitingOn_ = nullptr;
  float shownFor_ = 0.0f;
  int releaseIn_ = -1;
  Vector2 tapAt_{0.0f};
};
