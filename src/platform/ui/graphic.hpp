#pragma once
#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"

class RectTransform;

/// A visible UI widget (image or text) drawn in its GameObject's RectTransform.
class Graphic : public Component {
 public:
  /// Tint; for text the letters' colour.
  Color color = Color::white();
  /// Takes pointer presses (and so blocks what lies beneath it).
  bool raycastTarget = true;
  /// Switched off, the widget draws nothing and takes no presses.
  bool enabled = true;

  /// The RectTransform on the same GameObject (looked up once, then cached).
  RectTransform* rectTransform() const;
  /// Enabled and its GameObject active in the hierarchy.
  bool isVisible() const;

 private:
  mutable RectTransform* rect_ = nullptr;
};
