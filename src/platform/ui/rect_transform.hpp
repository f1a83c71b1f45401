#pragma once
#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"

class Canvas;

/// Layout of a UI widget inside its parent's rectangle, in canvas units. The GameObject's
/// Transform stays the source of the hierarchy, scale and rotation; the rect transform writes
/// the Transform's local position from its anchors and anchored position. Moving the Transform
/// directly (a tween of its position) is picked up as a new anchored position at the next sync.
class RectTransform : public Component {
 public:
  /// A rectangle in local units: x, y of its bottom-left corner relative to the pivot.
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  };

  /// Anchors as fractions of the parent's rectangle (0, 0 bottom-left; 1, 1 top-right).
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(const Vector2& v);
  void SetAnchorMax(const Vector2& v);
  void SetAnchors(const Vector2& min, const Vector2& max);
  /// The point of the rectangle the widget is placed and scaled about (fractions of its size).
  Vector2 pivot() const { return pivot_; }
  void SetPivot(const Vector2& v);
  /// Position of the pivot from the anchors' reference point, in canvas units.
  Vector2 anchoredPosition();
  void SetAnchoredPosition(const Vector2& p);
  /// The anchored position with the Transform's local z.
  Vector3 anchoredPosition3D();
  void SetAnchoredPosition3D(const Vector3& p);
  /// Size beyond the stretch between the anchors (the whole size when the anchors meet).
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& v);

  /// Fills the parent: anchors at its corners, no margins, centred pivot.
  void Stretch();
  /// Anchors and pivot at one point of the parent (fractions), then the position and size.
  void AnchorAt(const Vector2& anchor, const Vector2& position, const Vector2& size);

  /// Width and height in canvas units.
  Vector2 size() const;
  /// The rectangle in the widget's own units, relative to its pivot.
  Rect rect() const;
  /// The root canvas this widget is drawn on (nullptr when none is above it).
  Canvas* canvas() const;

  /// Writes the Transform's local position from the layout (and reads back a direct move).
  void Sync();
  /// Sync for a widget below a root canvas whose parent's rectangle is already known (parent
  /// nullptr when the parent object has none); returns this widget's size. The canvas's pass
  /// walks down its tree with it, so no widget looks up its ancestors again.
  Vector2 SyncBelow(const RectTransform* parent, const Vector2& parentSize);
  /// Whether a screen point (pixels, origin bottom-left) lies inside the rectangle as drawn,
  /// scale and rotation included. Only for widgets of a screen-space canvas.
  bool ContainsScreenPoint(const Vector2& screenPoint) const;
  /// The four corners as drawn (screen pixels for a screen canvas, world units otherwise):
  /// bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;

 private:
  Vector3 AnchorReference() const;
  Vector3 AnchorReference(const RectTransform* parent, const Vector2& parentSize) const;
  void PlaceAt(const Vector3& ref);
  bool IsCanvasRoot() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector3 anchored_{0.0f};
  Vector3 lastWritten_{0.0f};
  bool written_ = false;
};
