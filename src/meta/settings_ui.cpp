#include "meta/settings_ui.hpp"

#include "meta/vibration_manager.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/services/publisher_service.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace {
void SetCaption(Text* label, const char* name, bool on) {
  if (!label) return;
  std::string text = std::string(name) + (on ? ": On" : ": Off");
  if (label->text != text) label->text = text;
}
}  // namespace

void SettingsUI::OnClick_Exit() { gameObject()->SetActive(false); }

void SettingsUI::OnClick_PrivacySettings() {
  if (PublisherService::Instance) PublisherService::Instance->OpenPrivacyPage();
}

void SettingsUI::OnClick_Vibration() {
  if (VibrationManager::Instance) VibrationManager::Instance->canVibration = !VibrationManager::Instance->canVibration;
}

void SettingsUI::Update() {
  SetCaption(vibrationCaption, "Vibration", VibrationManager::Instance && VibrationManager::Instance->canVibration);
  // The sound switch has no sound to switch yet: its button stays dimmed until the game has sound.
  if (soundButton) SetCaption(soundCaption, "Sound", soundButton->interactable);
}
