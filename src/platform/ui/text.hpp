#pragma once
#include <string>

#include "platform/scene/text_anchor.hpp"
#include "platform/ui/graphic.hpp"

/// A text label in DejaVu Sans. Lines wrap at word breaks inside the rectangle's width and
/// may overflow its height; "\n" starts a new line.
class Text : public Graphic {
 public:
  using Alignment = TextAnchor;

  Text() = default;
  explicit Text(std::string t) : text(std::move(t)) {}

  /// UTF-8.
  std::string text;
  /// Line height in canvas units.
  float fontSize = 40.0f;
  /// Line advance as a multiple of fontSize.
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  /// Lines longer than the rectangle break at spaces; a word wider than it stays whole.
  bool wrap = true;
  /// With wrap, a word wider than the rectangle breaks inside it, after a '/' where one fits:
  /// for a file's path, not for a number that a label's box was sized for.
  bool breakLongWords = false;
  /// A line wider than the rectangle makes the whole text smaller until it fits: for a number
  /// that can grow past the box it was sized for (a coin balance, a shot count).
  bool shrinkToFit = false;
  /// Dark edge around the letters in canvas units (0 is none), for text over busy pictures.
  float outlineWidth = 0.0f;
  Color outlineColor{0.1f, 0.1f, 0.15f, 0.85f};
};
