#pragma once
#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/ui_event.hpp"

class Graphic;
class RectTransform;

/// A pressable widget: a press and a release over it call onClick. It takes presses through
/// its target graphic (or its own rectangle when it has none).
class Button : public Component {
 public:
  UIEvent onClick;
  /// A button that is not interactable still blocks presses but never clicks, and is drawn dimmed.
  bool interactable = true;
  /// The way out of its panel: Esc (and the controller's B) press it while a press at its centre
  /// would reach it.
  bool cancel = false;
  bool enabled = true;
  /// Tinted while pressed or not interactable; the Graphic on the same GameObject when unset.
  Graphic* targetGraphic = nullptr;
  /// Colour multipliers of the target graphic in each state.
  Color normalColor = Color::white();
  Color pressedColor{0.85f, 0.85f, 0.85f, 1.0f};
  Color disabledColor{0.75f, 0.75f, 0.75f, 0.6f};

  /// Shown, enabled and interactable.
  bool IsInteractable() const;
  /// Whether a point in canvas units (origin bottom-left of its canvas) lies on the button.
  bool HitTest(const Vector2& canvasPoint) const;
  /// Calls onClick when interactable (what a completed press does).
  void Click();
  /// Held down by the pointer right now.
  bool isPressed() const { return pressed_; }
  /// The tint the target graphic is drawn with in the button's state.
  Color stateTint() const;

  RectTransform* rectTransform() const;
  Graphic* graphic() const;

 private:
  friend class UIEventSystem;
  bool pressed_ = false;
};
