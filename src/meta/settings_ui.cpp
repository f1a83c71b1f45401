#include "meta/settings_ui.hpp"

#include <cstring>
#include <string_view>

#include "meta/vibration_manager.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/services/publisher_service.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace {
void SetCaption(Text* label, const char* name, bool on) {
  if (!label) return;
  // Compared in place, so an open panel builds no text while nothing changes.
  const std::string_view suffix = on ? ": On" : ": Off";
  const std::string& text = label->text;
  if (text.size() == std::strlen(name) + suffix.size() && text.starts_with(name) && text.ends_with(suffix)) return;
  label->text = std::string(name) + std::string(suffix);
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
