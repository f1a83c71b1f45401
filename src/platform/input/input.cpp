#include "platform/input/input.hpp"

#include "platform/input/game_pad.hpp"
#include "platform/input/play_input.hpp"

// Button 0 is the only one tracked; other numbers read as false.
bool Input::GetMouseButtonDown(int button) { return button == 0 && down_; }
bool Input::GetMouseButton(int button) { return button == 0 && held_; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && up_; }
bool Input::GetKeyDown(KeyCode key) { return keysDown_[static_cast<size_t>(key)]; }
bool Input::GetKey(KeyCode key) { return keys_[static_cast<size_t>(key)]; }

void Input::PointerDown(const Vector2& p) {
  position_ = p;
  if (!held_) down_ = true;
  held_ = true;
}

void Input::PointerMove(const Vector2& p) { position_ = p; }

void Input::PointerUp(const Vector2& p) {
  // A click whose press and release reach us before one frame (a quick click at a low frame rate)
  // would show a frame "down" and "up" at once, and code that reads one or the other would lose
  // the release: a drag would stay held for good. The release waits for the next frame instead.
  if (down_ && held_) {
    releaseNextFrame_ = true;
    releaseAt_ = p;
    return;
  }
  position_ = p;
  if (held_) up_ = true;
  held_ = false;
}

void Input::KeyDown(KeyCode key) {
  auto i = static_cast<size_t>(key);
  if (!keys_[i]) keysDown_[i] = true;
  keys_[i] = true;
}

void Input::KeyUp(KeyCode key) { keys_[static_cast<size_t>(key)] = false; }

void Input::QueuePointerDown(const Vector2& p) {
  // The queue holds four events between frames; further ones are dropped.
  if (queuedCount_ < queued_.size()) queued_[queuedCount_++] = {p, true};
}

void Input::QueuePointerUp(const Vector2& p) {
  if (queuedCount_ < queued_.size()) queued_[queuedCount_++] = {p, false};
}

void Input::BeginFrame() {
  // Replayed in order: a queued down then up sets both edge flags and leaves the pointer released.
  for (size_t i = 0; i < queuedCount_; ++i) {
    if (queued_[i].down) PointerDown(queued_[i].position);
    else PointerUp(queued_[i].position);
  }
  queuedCount_ = 0;
}

void Input::EndFrame() {
  PlayInput::NoteDevice();
  down_ = false;
  up_ = false;
  keysDown_.fill(false);
  if (releaseNextFrame_) {
    releaseNextFrame_ = false;
    PointerUp(releaseAt_);
  }
  GamePad::EndFrame();
  PlayInput::EndFrame();
}

void Input::Reset() {
  position_ = Vector2(0.0f);
  held_ = down_ = up_ = releaseNextFrame_ = false;
  keys_.fill(false);
  keysDown_.fill(false);
  queuedCount_ = 0;
  GamePad::Reset();
  PlayInput::Reset();
}
