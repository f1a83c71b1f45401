/*
 * Handles the settings panel's buttons and captions. The handlers other than exit pass the press
 * to a manager or service, if it exists, and keep no state of their own. Update then reads the
 * managers' flags every frame and SetCaption writes them out, so a caption follows its switch
 * whoever changed it.
 */
#include "meta/settings_ui.hpp"

#include <cstring>
#include <string_view>

#include "meta/audio_manager.hpp"
#include "meta/colour_blind_manager.hpp"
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
  // Equal length plus matching start and end means an exact match: "Sound: On" is 5 + 4 = 9
  // characters, leaving no room for anything between the parts.
  if (text.size() == std::strlen(name) + suffix.size() && text.starts_with(name) && text.ends_with(suffix)) return;
  label->text = std::string(name) + std::string(suffix);
}
}  // namespace

void SettingsUI::OnClick_Exit() { gameObject()->SetActive(false); }

void SettingsUI::OnClick_PrivacySettings() {
  if (PublisherService::Instance) PublisherService::Instance->OpenPrivacyPage();
}

void SettingsUI::OnClick_Vibration() {
  if (VibrationManager::Instance) VibrationManager::Instance->SetVibration();
}

void SettingsUI::OnClick_Sound() {
  if (AudioManager::Instance) AudioManager::Instance->SetAudio();
}

void SettingsUI::OnClick_ColourBlind() {
  if (ColourBlindManager::Instance) ColourBlindManager::Instance->SetColourBlind();
}

void SettingsUI::Update() {
  // A manager that does not exist reads as Off.
  SetCaption(vibrationCaption, "Vibration", VibrationManager::Instance && VibrationManager::Instance->canVibration);
  SetCaption(soundCaption, "Sound", AudioManager::Instance && AudioManager::Instance->isAudio);
  SetCaption(colourBlindCaption, "Colour-blind", ColourBlindManager::Instance && ColourBlindManager::Instance->isColourBlind);
}
