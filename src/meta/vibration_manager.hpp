#pragma once
#include <memory>

#include "platform/scene/behaviour.hpp"

class Image;
struct Sprite;

/// The vibration switch: stores the player's choice (on for a new player) and shows it on its
/// button. The game flow controller's vibration request reads canVibration.
class VibrationManager : public Behaviour {
 public:
  static inline VibrationManager* Instance = nullptr;

  bool canVibration = false;
  std::shared_ptr<Sprite> vibrationSpr, notvibrationSpr;
  /// The settings button's image; may be unset.
  Image* vibrationBtn = nullptr;

  /// Flips the switch and stores it.
  void SetVibration();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowState();
};
