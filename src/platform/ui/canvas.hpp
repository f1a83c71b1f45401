#pragma once
#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/rect_transform.hpp"

/// The root of a screen interface. Its reference size (1080 x 1920) is scaled to the screen by
/// the geometric mean of the width and height ratios (match 0.5), and the canvas then spans the
/// whole screen: a wider screen gives more canvas units across, a taller one more upward.
class Canvas : public Component {
 public:
  Vector2 referenceResolution{1080.0f, 1920.0f};
  /// 0 matches the width, 1 the height, 0.5 their geometric mean.
  float matchWidthOrHeight = 0.5f;
  /// Draw order among canvases (higher on top).
  int sortingOrder = 0;

  /// Canvas units to screen pixels.
  float scaleFactor() const;
  /// The canvas rectangle in canvas units: (0, 0) to the screen size over scaleFactor.
  UIRect rect() const;
  /// A screen point (pixels, bottom-left origin) in canvas units.
  Vector2 ScreenToCanvas(const Vector2& screen) const { return screen / scaleFactor(); }
  Vector2 CanvasToScreen(const Vector2& canvas) const { return canvas * scaleFactor(); }
};
