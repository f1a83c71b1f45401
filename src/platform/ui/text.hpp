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
  /// Lines longer than the rectangle break at spaces.
  bool wrap = true;
  /// Dark edge around the letters in canvas units (0 is none), for text over busy pictures.
  float outlineWidth = 0.0f;
  Color outlineColor{0.1f, 0.1f, 0.15f, 0.85f};
};
