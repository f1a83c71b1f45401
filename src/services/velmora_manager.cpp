/*
 * Connects the game to the publisher service and applies the fixed gameplay settings. Awake
 * initialises the service and registers for its ready event; that event reads two remote values,
 * applies the configuration and then raises GameManager::isVelmoraSDKInit. Level events and the
 * cross-promotion switch are passed on to the service when there is one.
 */
#include "services/velmora_manager.hpp"

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "game/game_switches.hpp"
#include "game/setting_game.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/services/publisher_service.hpp"
#include "platform/ui/text.hpp"

void VelmoraManager::Awake() {
  Instance = this;
  PublisherService* service = PublisherService::Instance;
  if (!service) return;
  service->Initialize();
  service->AddLoadedListener(nullptr);
  service->AddReadyListener([this] { OnBrantelReadyEvent(); });
}

void VelmoraManager::OnDestroy() {
  // Only the registered instance clears the pointer, so destroying another copy leaves the current
  // one reachable.
  if (Instance == this) Instance = nullptr;
}

void VelmoraManager::OnBrantelReadyEvent() {
  PublisherService* service = PublisherService::Instance;
  if (service) {
    ABcooldown = service->GetRemoteConfigInt("InterstitialsTimer", 20);
    ABlevel = service->GetRemoteConfigInt("InterstitialsLevels", 1);
  }
  InitConfig_AB_Test();
  // Raised last, so code that sees the flag finds the configuration already applied.
  GameManager::isVelmoraSDKInit = true;
}

void VelmoraManager::InitConfig_AB_Test() {
  PublisherService* service = PublisherService::Instance;
  // The game manager and the settings are checked separately, so either one gets its values when
  // the other is absent.
  if (GameManager::Instance) GameManager::Instance->timerType = GameManager::TimerType::_60s;
  if (SettingGame* sg = SettingGame::Instance) {
    sg->isEasyLevelBonus = true;
    sg->isRemoveAdsAFk20s = true;
    sg->isRemove4LevelBasic = true;
  }
  // Switches given on the command line win over the fixed configuration (before the basic list
  // is swapped, so --set isRemove4LevelBasic=false keeps the whole list).
  GameSwitches::ApplyAll(GameSwitches::commandLine, SettingGame::Instance, GameManager::Instance);
  if (GameManager::Instance && GameManager::Instance->canonDiceGame) GameManager::Instance->canonDiceGame->Remove4LevelBasic();
  if (service) service->GetRemoteConfigInt("gameplay", 0);
  if (SettingGame::Instance && SettingGame::Instance->vibrationBtn) SettingGame::Instance->vibrationBtn->SetActive(false);
  if (service) service->GetRemoteConfigInt("gameplay2", 0);
  if (text_AB_Version) text_AB_Version->text = "Group " + std::to_string(0);
}

void VelmoraManager::OnEvent_Level(EventLevel _eventLevel, int64_t _level) {
  PublisherService* service = PublisherService::Instance;
  if (!service) return;
  switch (_eventLevel) {
    case EventLevel::Started: service->NotifyLevel(PublisherService::LevelEvent::Started, _level, nullptr); break;
    case EventLevel::Completed: service->NotifyLevel(PublisherService::LevelEvent::Completed, _level, nullptr); break;
    case EventLevel::Failed: service->NotifyLevel(PublisherService::LevelEvent::Failed, _level, nullptr); break;
  }
}

// The scene widget and the service are switched independently, so a missing one does not keep the
// other from following.
void VelmoraManager::SetCrossPromoVisible(bool visible) {
  if (vmCrossPromo) vmCrossPromo->SetActive(visible);
  if (PublisherService::Instance) PublisherService::Instance->SetCrossPromoVisible(visible);
}
