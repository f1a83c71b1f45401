#pragma once
#include <memory>

#include "platform/assets/texture2d.hpp"
#include "platform/ui/graphic.hpp"

/// A rectangle filled with a colour or a sprite, optionally only partly (fill amount).
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<Texture2D> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// For Horizontal: 0 fills from the left, 1 from the right; Vertical: 0 bottom, 1 top;
  /// Radial360: 0 starts at the bottom, 1 right, 2 top, 3 left, going clockwise.
  int fillOrigin = 0;
  /// Share of the image shown, 0..1 (Filled images only).
  float fillAmount = 1.0f;
  /// Corner rounding in canvas units, for a softer look of plain panels and buttons.
  float cornerRadius = 0.0f;
};
