#pragma once
#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"

/// An axis-aligned rectangle in canvas units (1080 x 1920 reference), y up.
struct UIRect {
  Vector2 min{0.0f}, max{0.0f};
  Vector2 size() const { return max - min; }
  Vector2 center() const { return (min + max) * 0.5f; }
  bool Contains(const Vector2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// Placement of a widget inside its parent's rectangle: anchors (fractions of the parent),
/// pivot (fraction of its own size), anchored position (pivot offset from the anchors, in canvas
/// units) and size delta (size beyond the anchors' span). The GameObject's local scale scales
/// the widget and its children around the pivot.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};

  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(const Vector2& p) { anchoredPosition_ = p; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& s) { sizeDelta_ = s; }
  /// Width and height, for a widget whose anchors meet (sizeDelta then is the size).
  void SetSize(float width, float height) { sizeDelta_ = Vector2(width, height); }

  /// Anchors at one point of the parent (0..1 each), with the pivot there too.
  void AnchorAt(const Vector2& anchor, const Vector2& position, const Vector2& size);
  /// Stretches over the whole parent, inset by the given margins (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  /// The rectangle in canvas units, scales of this widget and its ancestors applied.
  UIRect canvasRect() const;
  /// The scale this widget is drawn with (product of local scales up to the canvas).
  Vector2 canvasScale() const;
  /// The unscaled rectangle in the parent's frame; children lay out inside it.
  UIRect LocalRect() const;
  /// A point of this widget's frame (the frame of LocalRect) in canvas units.
  Vector2 ToCanvas(const Vector2& point) const;

 private:
  Vector2 anchoredPosition_{0.0f};
  Vector2 sizeDelta_{100.0f, 100.0f};
};
