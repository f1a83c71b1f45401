#pragma once
#include <string>

#include "platform/scene/renderer.hpp"
#include "platform/scene/text_anchor.hpp"
#include "platform/core/math.hpp"

/// Text in the world (numbers on the floor, names over cannons), in the Transform's x-y plane
/// and read from -z; lay it flat or turn it with the Transform.
class TextMesh : public Renderer {
 public:
  TextMesh() : Renderer(Kind::Text) {}
  explicit TextMesh(std::string t) : Renderer(Kind::Text), text(std::move(t)) {}

  /// UTF-8; "\n" starts a new line.
  std::string text;
  /// Height of one line of text in world units (before the Transform's scale).
  float characterSize = 1.0f;
  /// Line height as a multiple of characterSize.
  float lineSpacing = 1.0f;
  Color color = Color::white();
  /// Which point of the text block sits at the Transform's origin.
  TextAnchor anchor = TextAnchor::MiddleCenter;
  /// Horizontal alignment of lines inside the block: 0 left, 0.5 centre, 1 right.
  float alignment = 0.5f;
  bool bold = false;
  /// Dark edge around the letters so they stay readable on any floor colour (0 is none).
  float outlineWidth = 0.0f;
  Color outlineColor{0.1f, 0.1f, 0.15f, 1.0f};
};
