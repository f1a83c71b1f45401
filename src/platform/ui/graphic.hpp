#pragma once
#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"

/// Anything drawn on a canvas; it may catch pointer presses (raycastTarget).
class Graphic : public Component {
 public:
  Color color = Color::white();
  /// Presses on it stop here instead of reaching what lies beneath.
  bool raycastTarget = true;
};
