#pragma once
#include <cstdint>
#include <memory>

#include "platform/scene/sprite.hpp"
#include "platform/ui/graphic.hpp"

/// A picture (or a plain colour) filling its rectangle; a filled image shows only fillAmount of it.
class Image : public Graphic {
 public:
  enum class Type : uint8_t {
    Simple,  ///< The sprite stretched over the rectangle.
    Sliced,  ///< Nine-slice: the sprite's border keeps its size, the middle stretches.
    Filled,  ///< Part of the sprite by fillAmount and fillMethod.
  };
  enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  /// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial 360 and 180:
  /// the side the sweep starts from (Bottom, Right, Top, Left). Radial 90: the corner it turns
  /// round (BottomLeft, TopLeft, TopRight, BottomRight).
  enum Origin : int { Left = 0, Right = 1, Bottom = 0, Top = 1 };
  enum Origin360 : int { FromBottom = 0, FromRight = 1, FromTop = 2, FromLeft = 3 };

  Image() = default;
  explicit Image(const Color& c) { color = c; }

  /// None draws the plain colour.
  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  /// Share shown by a filled image, 0..1 (clamped when drawn).
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  /// Rounds the corners of a plain-colour image (no sprite) by this many canvas units; 0 is
  /// square. Fills still apply; radial fills cut the rounded shape as a square.
  float cornerRadius = 0.0f;
  /// Keeps the sprite's proportions inside the rectangle (simple and filled images).
  bool preserveAspect = false;

  /// Sizes the rectangle to the sprite's pixels (one pixel per canvas unit).
  void SetNativeSize();
};
