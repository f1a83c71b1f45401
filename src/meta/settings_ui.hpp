#pragma once
#include "platform/scene/behaviour.hpp"

class Button;
class Text;

/// The settings panel: the sound and vibration switches and the privacy page.
class SettingsUI : public Behaviour {
 public:
  Button* soundButton = nullptr;
  Text* soundCaption = nullptr;
  Button* vibrationButton = nullptr;
  Text* vibrationCaption = nullptr;

  void OnClick_Exit();
  /// Asks the publisher service to open its privacy page.
  void OnClick_PrivacySettings();
  void OnClick_Vibration();
  void OnClick_Sound();

  /// Keeps the switches' captions on their current state.
  void Update() override;
};
