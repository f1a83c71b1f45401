#pragma once
#include <functional>

#include "platform/scene/component.hpp"

/// A pressable widget: a press and a release over it (while interactable) calls onClick.
class Button : public Component {
 public:
  std::function<void()> onClick;
  bool interactable = true;
  /// Presses seen by this button (for tests and the autopilot's checks).
  int clickCount = 0;

  /// Calls onClick as a completed press would.
  void Click();
};
