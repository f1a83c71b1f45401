#pragma once

class Canvas;
class GameObject;

/// Where the tuning panels sit among their siblings, and the main canvas's scale.
class PanelsHierarchy {
 public:
  /// The canvas of the scene object named "Canvas" (found on first use).
  static Canvas* MainCanvas();
  /// Both draw the panel last among its siblings, on top of them.
  static void SetAsTopPanelNoBlur(GameObject* panel);
  static void SetAsTopPanel(GameObject* panel);
  /// Nothing to hide: no blocker is drawn behind the panels.
  static void HideBlocker() {}
  /// Screen pixels per canvas unit of the main canvas (1 without one).
  static float GetCanvasScaler();
};
