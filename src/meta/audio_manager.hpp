#pragma once
#include <memory>

#include "platform/scene/behaviour.hpp"

class Image;
struct Sprite;

/// The sound switch: stores the player's choice (on for a new player), shows it on its button
/// and mutes or unmutes the game's sounds to match.
class AudioManager : public Behaviour {
 public:
  static inline AudioManager* Instance = nullptr;

  bool isAudio = false;
  std::shared_ptr<Sprite> audioSpr, notaudioSpr;
  /// The settings button's image; may be unset (the switch then only stores and mutes).
  Image* audioBtn = nullptr;

  /// Flips the switch and stores it.
  void SetAudio();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowState();
};
