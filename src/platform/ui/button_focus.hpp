#pragma once
#include <vector>

#include "platform/app/engine_system.hpp"
#include "platform/core/math.hpp"

class Button;
class Transform;

/// The keyboard and game-controller focus over the buttons of every screen: Tab (Shift+Tab
/// back) walks the buttons in reading order, the controller's d-pad moves to the nearest button
/// that way, and the action (Space, Enter, the controller's A) presses the focused one. Every
/// shown, interactable button that a press at its centre would reach can take the focus, so a
/// new screen needs nothing of its own; a button under a panel cannot. The focus starts empty,
/// goes when its button does, and a pointer press clears it. Esc (the controller's B) presses
/// the reachable button marked as its panel's way out. Runs after the pointer events.
class ButtonFocus : public EngineSystem {
 public:
  enum class Move { Next, Previous, Up, Down, Left, Right };

  ButtonFocus();
  ~ButtonFocus() override;
  /// The focus the engine runs (the last one made).
  static inline ButtonFocus* current = nullptr;

  void EarlyUpdate() override;
  void OnSceneTeardown() override { focused_ = nullptr; }

  Button* focused() const { return focused_; }
  /// Whether this button holds the focus now (the renderer frames it).
  static bool IsFocused(const Button* button) { return current && button && current->focused_ == button; }
  /// Moves the focus as the keys would; from no focus, any move takes the first button.
  void MoveFocus(Move move);
  void Clear() { focused_ = nullptr; }
  /// The buttons that can take the focus now, in reading order (top row first, left to right).
  const std::vector<Button*>& Candidates();

 private:
  void Collect(Transform* t);
  bool CanFocus(const Button* b) const;
  Button* focused_ = nullptr;
  std::vector<Button*> candidates_;
};
