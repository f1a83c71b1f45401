#pragma once
#include "platform/app/engine_system.hpp"
#include "platform/core/math.hpp"

class Button;
class Scene;

/// Turns pointer presses into button clicks: a press and a release over the same interactable
/// button clicks it. The topmost raycast target under the pointer (the last one in drawing
/// order: canvases by sorting order, then depth first through the hierarchy) decides what is hit.
class UIEventSystem : public EngineSystem {
 public:
  void EarlyUpdate() override;
  void OnSceneTeardown() override { pressed_ = nullptr; }

  /// The button a press at this screen point would reach, or nullptr.
  static Button* ButtonAt(Scene& scene, const Vector2& screenPoint);
  /// True when the point lies over any shown raycast target of a canvas (the pointer is over
  /// the interface, not the board).
  static bool IsPointerOverUI(Scene& scene, const Vector2& screenPoint);

 private:
  Button* pressed_ = nullptr;
};
