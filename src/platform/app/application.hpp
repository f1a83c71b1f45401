#pragma once

/// What the desktop says about the game's window, for the game to react to (a pause when the
/// player switches away). The window writes it; headless runs keep the window focused.
struct Application {
  /// The window has the keyboard focus.
  static inline bool isFocused = true;
};
