/*
 * Merges key state from Input and the stick from GamePad into one direction and one action, and
 * remembers which device was used last.
 */
#include "platform/input/play_input.hpp"

#include <cmath>

#include "platform/input/game_pad.hpp"
#include "platform/input/input.hpp"

Vector2 PlayInput::Direction(bool letters) {
  auto held = [letters](KeyCode arrow, KeyCode letter) { return Input::GetKey(arrow) || (letters && Input::GetKey(letter)); };
  Vector2 d(0.0f);
  if (held(KeyCode::LeftArrow, KeyCode::A)) d.x -= 1.0f;
  if (held(KeyCode::RightArrow, KeyCode::D)) d.x += 1.0f;
  if (held(KeyCode::DownArrow, KeyCode::S)) d.y -= 1.0f;
  if (held(KeyCode::UpArrow, KeyCode::W)) d.y += 1.0f;
  d += GamePad::leftStick();
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Only longer sums shrink: right plus up gives (1, 1), length 1.41, and returns about (0.71,
  // 0.71).
  return length > 1.0f ? d / length : d;
}

bool PlayInput::RawActionDown() {
  return Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return) || GamePad::GetButtonDown(PadButton::A);
}

bool PlayInput::ActionDown() { return !taken_ && RawActionDown(); }

void PlayInput::NoteDevice() {
  const Vector2 d = Direction(true);
  // A pointer press wins over keys in the same frame; a frame with neither keeps the earlier
  // answer.
  if (Input::GetMouseButtonDown(0)) keysInUse_ = false;
  else if (RawActionDown() || d.x != 0.0f || d.y != 0.0f) keysInUse_ = true;
}
