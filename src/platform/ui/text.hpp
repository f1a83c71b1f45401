#pragma once
#include <string>

#include "platform/ui/graphic.hpp"

/// A text label laid out inside its rectangle.
class Text : public Graphic {
 public:
  enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

  std::string text;
  /// Height of a line in canvas units.
  float fontSize = 48.0f;
  bool bold = false;
  Alignment alignment = Alignment::MiddleCenter;
  /// A dark outline around the letters keeps them readable over the board.
  bool outline = false;
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.6f};

  Text() { raycastTarget = false; }
};
