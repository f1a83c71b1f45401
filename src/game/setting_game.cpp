/*
 * Keeps the shared settings pointer and passes level skips to the GameManager, if there is one.
 */
#include "game/setting_game.hpp"

#include "game/game_manager.hpp"

void SettingGame::Awake() { Instance = this; }

void SettingGame::OnDestroy() {
  // If another object has since taken over Instance, its pointer must stay.
  if (Instance == this) Instance = nullptr;
}

void SettingGame::SkipLevel() {
  if (GameManager::Instance) GameManager::Instance->SkipLevel_ReloadScene();
}
