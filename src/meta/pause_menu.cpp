/*
 * Toggles the battle's pause from key, pad and window focus, polled in Update. Pause and Resume
 * keep isPaused, the global Time::paused and the overlay in step, and each returns early when
 * already in its state.
 */
#include "meta/pause_menu.hpp"

#include "game/game_manager.hpp"
#include "meta/audio_manager.hpp"
#include "platform/app/application.hpp"
#include "platform/app/engine.hpp"
#include "platform/app/trace.hpp"
#include "platform/core/time.hpp"
#include "platform/input/game_pad.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/text.hpp"

void PauseMenu::Awake() {
  Instance = this;
  // Update has to run with the clock stopped, or Escape could not resume.
  runsWhilePaused = true;
  if (panel) panel->SetActive(false);
}

void PauseMenu::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  // Time::paused outlives this object, so a menu destroyed while paused must release it.
  if (isPaused) Time::paused = false;
}

bool PauseMenu::CanPause() const {
  const GameManager* gm = GameManager::Instance;
  return gm && gm->isShowInGameUI && !gm->isComplete;
}

void PauseMenu::Update() {
  const bool focused = Application::isFocused;
  // Only the frame where focus goes counts, so a game resumed in an unfocused window is not paused
  // again.
  const bool focusLost = wasFocused_ && !focused;
  wasFocused_ = focused;
  if (Input::GetKeyDown(KeyCode::Escape) || GamePad::GetButtonDown(PadButton::Start)) {
    if (isPaused)
      Resume();
    else if (CanPause())
      Pause();
  } else if (focusLost && !isPaused && CanPause()) {
    Pause();
  }
  // Refreshed each paused frame, so a switch flipped elsewhere shows too.
  if (isPaused) ShowSoundState();
}

void PauseMenu::Pause() {
  if (isPaused) return;
  isPaused = true;
  Time::paused = true;
  ShowSoundState();
  if (panel) panel->SetActive(true);
  Trace::Event("screen", {{"name", "PauseUI"}});
}

void PauseMenu::Resume() {
  if (!isPaused) return;
  isPaused = false;
  Time::paused = false;
  if (panel) panel->SetActive(false);
}

void PauseMenu::OnClick_Sound() {
  if (AudioManager::Instance) AudioManager::Instance->SetAudio();
  ShowSoundState();
}

void PauseMenu::OnClick_Quit() {
  if (Engine::Instance) Engine::Instance->RequestQuit();
}

void PauseMenu::ShowSoundState() {
  const bool on = AudioManager::Instance && AudioManager::Instance->isAudio;
  if (soundCaption) soundCaption->text = on ? "SOUND: ON" : "SOUND: OFF";
}
