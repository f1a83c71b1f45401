/*
 * Stores the raw stick and button state as it is fed in; the dead zone is applied only on reading.
 */
#include "platform/input/game_pad.hpp"

#include <algorithm>
#include <cmath>

Vector2 GamePad::leftStick() {
  const float length = std::sqrt(stick_.x * stick_.x + stick_.y * stick_.y);
  // Leaving here also keeps a zero length out of the division below.
  if (length <= kDeadZone) return Vector2(0.0f);
  // A push of 0.625 gives (0.625 - 0.25) / 0.75 = 0.5; a diagonal longer than 1 is capped at 1.
  const float scaled = std::min(1.0f, (length - kDeadZone) / (1.0f - kDeadZone));
  return stick_ * (scaled / length);
}

bool GamePad::GetButton(PadButton b) { return held_[static_cast<size_t>(b)]; }
bool GamePad::GetButtonDown(PadButton b) { return down_[static_cast<size_t>(b)]; }

void GamePad::SetConnected(bool on) {
  if (!on) Reset();
  connected_ = on;
}

void GamePad::SetLeftStick(const Vector2& raw) {
  stick_ = Vector2(std::clamp(raw.x, -1.0f, 1.0f), std::clamp(raw.y, -1.0f, 1.0f));
}

void GamePad::ButtonDown(PadButton b) {
  const auto i = static_cast<size_t>(b);
  if (!held_[i]) down_[i] = true;
  held_[i] = true;
}

// down_ stays set, so a press and release within one frame still counts as a press.
void GamePad::ButtonUp(PadButton b) { held_[static_cast<size_t>(b)] = false; }

void GamePad::EndFrame() { down_.fill(false); }

void GamePad::Reset() {
  connected_ = false;
  stick_ = Vector2(0.0f);
  held_.fill(false);
  down_.fill(false);
}
