#pragma once
#include <array>
#include <cstdint>

#include "platform/core/math.hpp"

/// Key codes the game reads (letters for play and developer keys, arrows, a few controls).
enum class KeyCode : uint8_t {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Space, Escape, Return, F11,
  UpArrow, DownArrow, LeftArrow, RightArrow, Tab, LeftShift, RightShift,
  Count
};

/// The pointer (mouse or one touch) and keys of the current frame. The window or a test or the
/// autopilot feeds it; the Engine ends each frame with EndFrame so "this frame" flags clear.
class Input {
 public:
  /// Pointer went down this frame.
  static bool GetMouseButtonDown(int button = 0);
  /// Pointer is held.
  static bool GetMouseButton(int button = 0);
  /// Pointer went up this frame.
  static bool GetMouseButtonUp(int button = 0);
  /// Pointer position in screen pixels from the bottom-left.
  static Vector2 mousePosition() { return position_; }
  /// Number of touches: 1 while the pointer is held, else 0.
  static int touchCount() { return held_ ? 1 : 0; }
  /// Key went down this frame.
  static bool GetKeyDown(KeyCode key);
  /// Key is held now (whatever else reads it this frame).
  static bool GetKey(KeyCode key);

  // Feeding, from the window, tests and the autopilot.
  static void PointerDown(const Vector2& screenPosition);
  static void PointerMove(const Vector2& screenPosition);
  /// A release that comes in the same frame as its press shows in the next frame, so every frame
  /// sees at most one of the two.
  static void PointerUp(const Vector2& screenPosition);
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  /// A press or release fed from a behaviour's Update, after the interface has read this frame's
  /// pointer: it takes effect when the next frame begins, as one from the window would.
  static void QueuePointerDown(const Vector2& screenPosition);
  static void QueuePointerUp(const Vector2& screenPosition);
  /// Applies what was queued; called by the Engine at the start of each frame.
  static void BeginFrame();
  /// Clears the per-frame flags (the game controller's too); called by the Engine after LateUpdate.
  static void EndFrame();
  /// Everything released and cleared, the game controller too.
  static void Reset();

 private:
  static inline Vector2 position_{0.0f};
  static inline bool held_ = false, down_ = false, up_ = false;
  // A release that came in the same frame as its press, kept for the next frame.
  static inline bool releaseNextFrame_ = false;
  static inline Vector2 releaseAt_{0.0f};
  static inline std::array<bool, static_cast<size_t>(KeyCode::Count)> keys_{}, keysDown_{};
  struct Queued {
    Vector2 position;
    bool down;
  };
  static inline std::array<Queued, 4> queued_{};
  static inline size_t queuedCount_ = 0;
};
