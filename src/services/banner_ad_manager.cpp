#include "services/banner_ad_manager.hpp"

#include "game/game_manager.hpp"
#include "platform/services/ad_mediation.hpp"

void BannerAdManager::Start() {
  // Loaded, load failed, clicked, screen presented or dismissed, left the application: none
  // needs anything of the game.
  if (AdMediation::Instance) AdMediation::Instance->AddBannerHandlers({});
  StartCoroutine(C_ShowBanner());
}

Routine BannerAdManager::C_ShowBanner() {
  co_await NextFrame{};
  while (!GameManager::isVelmoraSDKInit) co_await NextFrame{};
  co_await Seconds(1.0);
  if (AdMediation::Instance) AdMediation::Instance->LoadBottomBanner();
  co_await Seconds(2.0);
  if (AdMediation::Instance) AdMediation::Instance->DisplayBanner();
}
