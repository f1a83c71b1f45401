#pragma once

/// The developer panels of a windowed run with --dev, drawn with Dear ImGui over the game's
/// frame: for now every colour picker widget shown on a screen canvas, laid over its rectangle.
/// Nothing else in the game sees ImGui; the pickers are the game's own widgets.
class DevPanel {
 public:
  /// Starts ImGui on the window's GL context; false (and nothing changes) when it cannot.
  static bool Open(void* sdlWindow, void* glContext);
  static void Close();
  static bool isOpen();
  /// Hands the panel an SDL event; true when the pointer belongs to a panel (the game must not
  /// take the event as its own press).
  static bool ProcessEvent(const void* sdlEvent);
  /// Draws the panels into the bound framebuffer of width x height pixels (the game's frame).
  static void Draw(int width, int height);
};
