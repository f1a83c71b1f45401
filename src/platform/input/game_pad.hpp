#pragma once
#include <array>
#include <cstdint>

#include "platform/core/math.hpp"

/// Buttons of a game controller, by their place on a standard pad (A the lower face button).
enum class PadButton : uint8_t {
  A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight,
  Count
};

/// The game controller in use (one at a time) as of this frame. The window feeds it from SDL's
/// controller events; tests feed it directly. Input::EndFrame clears the "this frame" flags.
class GamePad {
 public:
  /// Stick travel below this counts as resting (worn sticks never quite centre).
  static constexpr float kDeadZone = 0.25f;

  static bool connected() { return connected_; }
  /// The left stick, x right and y up, each -1..1; zero inside the dead zone, and rescaled past
  /// it so a light push starts from zero rather than jumping to a quarter.
  static Vector2 leftStick();
  static bool GetButton(PadButton button);
  /// Button went down this frame.
  static bool GetButtonDown(PadButton button);

  // Feeding, from the window and tests.
  static void SetConnected(bool connected);
  /// Raw stick position, x right and y up, each -1..1.
  static void SetLeftStick(const Vector2& raw);
  static void ButtonDown(PadButton button);
  static void ButtonUp(PadButton button);
  static void EndFrame();
  /// Released, centred and disconnected.
  static void Reset();

 private:
  static inline bool connected_ = false;
  static inline Vector2 stick_{0.0f};
  static inline std::array<bool, static_cast<size_t>(PadButton::Count)> held_{}, down_{};
};
