#pragma once
#include "platform/scene/behaviour.hpp"

class Button;
class Text;

/// The settings panel: the sound, colour-blind and vibration switches and the privacy page.
class SettingsUI : public Behaviour {
 public:
  Button* soundButton = nullptr;
  Text* soundCaption = nullptr;
  Button* vibrationButton = nullptr;
  Text* vibrationCaption = nullptr;
  Text* colourBlindCaption = nullptr;

  void OnClick_Exit();
  /// Asks the publisher service to open its privacy page.
  void OnClick_PrivacySettings();
  void OnClick_Vibration();
  void OnClick_Sound();
  void OnClick_ColourBlind();

  /// Keeps the switches' captions on their current state.
  void Update() override;
};
