#pragma once
#include <vector>

#include "platform/app/engine_system.hpp"
#include "platform/core/math.hpp"

class Button;
class Canvas;
class GameObject;

/// Turns pointer input into button clicks, before the behaviours' Update: a press selects the
/// topmost UI widget under the pointer on the screen canvases; a release over the same button
/// clicks it. The topmost widget blocks what lies beneath, so a panel over a button takes the
/// press; a button that is not interactable takes presses and clicks nothing.
class UIEventSystem : public EngineSystem {
 public:
  UIEventSystem();
  ~UIEventSystem() override;

  /// The system the engine runs (the last one made).
  static inline UIEventSystem* current = nullptr;

  void EarlyUpdate() override;
  void OnSceneTeardown() override { pressed_ = nullptr; }

  /// The topmost widget that takes presses at a screen point (pixels, origin bottom-left).
  static GameObject* RaycastScreenPoint(const Vector2& screenPoint);
  /// The button a press at the screen point would reach (nullptr when blocked or none).
  static Button* ButtonAtScreenPoint(const Vector2& screenPoint);
  /// Whether the pointer is over a widget that takes presses (world touches should ignore it).
  static bool IsPointerOverUI();
  /// The button held down now.
  Button* pressedButton() const { return pressed_; }
  /// Lets go of the held button without a click (a press that turned into a drag).
  void CancelPress();

 private:
  Button* pressed_ = nullptr;
  std::vector<Canvas*> canvases_;
};
