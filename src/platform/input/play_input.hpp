#pragma once
#include "platform/core/math.hpp"

/// The keyboard and game-controller side of play, read the same way wherever the game needs a
/// direction or its one action: arrows (or W, A, S, D) and the left stick give the direction;
/// Space, Enter and the controller's A button are the action (throw, or press the focused
/// button). The pointer stays with Input.
class PlayInput {
 public:
  /// The direction held now, x right and y up, at most 1 long: the keys give full steps, the
  /// stick its own tilt; both together add up. letters: W, A, S, D count as well as the arrows
  /// (off while those letters are developer keys).
  static Vector2 Direction(bool letters = true);
  /// The action key or button went down this frame and no focused button took it.
  static bool ActionDown();
  /// A focused button was pressed with this frame's action; the game does not see it.
  static void TakeAction() { taken_ = true; }
  /// The action key or button went down this frame, taken or not.
  static bool RawActionDown();
  /// Whether the player last played with the keys or a controller rather than the pointer, so
  /// hints can name the controls in use. Off until a play key or the stick is used.
  static bool keysInUse() { return keysInUse_; }
  /// Notes the frame's device before its flags clear; Input::EndFrame calls it.
  static void NoteDevice();
  /// Clears the frame's flags; Input::EndFrame calls it.
  static void EndFrame() { taken_ = false; }
  /// Back to the pointer, as at start; Input::Reset calls it.
  static void Reset() {
    taken_ = false;
    keysInUse_ = false;
  }

 private:
  static inline bool taken_ = false;
  static inline bool keysInUse_ = false;
};
