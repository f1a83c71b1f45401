#pragma once
#include "platform/scene/behaviour.hpp"

class GameObject;
class Text;

/// The pause overlay of a battle: Esc, or the window losing the focus, stops the game's clock
/// and shows resume, sound on or off, and quit. Esc again resumes; a focus loss never resumes
/// on its own, so a player who comes back finds the battle where it stopped.
class PauseMenu : public Behaviour {
 public:
  static inline PauseMenu* Instance = nullptr;

  /// The overlay shown while paused.
  GameObject* panel = nullptr;
  /// Caption of the sound button ("SOUND: ON" / "SOUND: OFF").
  Text* soundCaption = nullptr;
  bool isPaused = false;

  /// A battle is being played: its level has started and is not decided yet.
  bool CanPause() const;
  void Pause();
  void Resume();
  void OnClick_Resume() { Resume(); }
  /// Flips the game's sound switch (stored).
  void OnClick_Sound();
  /// Ends the run at the end of this frame; every stored value is already written.
  void OnClick_Quit();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowSoundState();
  bool wasFocused_ = true;
};
