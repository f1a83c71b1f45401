#include "meta/ui_manager.hpp"

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "game/setting_game.hpp"
#include "meta/stored_keys.hpp"
#include "platform/app/trace.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/game_object.hpp"
#include "services/velmora_manager.hpp"

namespace {
void Show(GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

void UIManager::ShowOnly(GameObject* panel) {
  for (GameObject* p : {MainMenuUI, InGameUI, CompleteUI, CompleteLevelBonusUI, FailUI, FailLevelBonusUI})
    Show(p, p == panel);
  if (panel) Trace::Event("screen", {{"name", panel->name}});
}

void UIManager::Show_MainMenuUI() { ShowOnly(MainMenuUI); }

void UIManager::Disable_All_Menu() { ShowOnly(nullptr); }

void UIManager::Show_InGameUI() {
  Log::Info("Show_InGameUI");
  if (VelmoraManager::Instance) VelmoraManager::Instance->SetCrossPromoVisible(false);
  GameManager* gm = GameManager::Instance;
  CanonDiceGame* cdg = gm ? gm->canonDiceGame : nullptr;
  if (cdg && cdg->isBitmapLevel) Show(dragToAim, true);
  ShowOnly(InGameUI);
  if (gm) gm->isShopping = false;
  if (cdg && (cdg->isWorldBitmap || cdg->isUSAmap)) cdg->StartGenerate();
}

void UIManager::ComputeHalfCoin() {
  // Earnings grow with the earnings and dice upgrades: 120 per earnings level, 50 per dice
  // level, 200 at the start.
  int s = Keys::LevelSpeedUp.Get();
  int p = Keys::LevelPowerUp.Get();
  halfCoin = 120 * s + 50 * p + 200;
}

void UIManager::ShowCompleteUI(bool _isLevelBonus) {
  Show(MainMenuUI, false);
  Show(InGameUI, false);
  Show(FailUI, false);
  Show(FailLevelBonusUI, false);
  GameObject* shown = _isLevelBonus ? CompleteLevelBonusUI : CompleteUI;
  Show(shown, true);
  if (shown) Trace::Event("screen", {{"name", shown->name}});
  ComputeHalfCoin();
}

void UIManager::UpdateHalfCoin() {
  ComputeHalfCoin();
  Show(InGameUI, false);
}

void UIManager::Show_FailUI(bool _isLevelBonus) {
  Show(MainMenuUI, false);
  Show(InGameUI, false);
  Show(CompleteUI, false);
  Show(CompleteLevelBonusUI, false);
  GameObject* shown = _isLevelBonus ? FailLevelBonusUI : FailUI;
  Show(shown, true);
  if (shown) Trace::Event("screen", {{"name", shown->name}});
}

void UIManager::HideDradToAim() { Show(dragToAim, false); }

void UIManager::ActiveSwipeLeftRightToShoot() {
  if (SettingGame::Instance && SettingGame::Instance->isNewControl) StartCoroutine(C_SwipeHint());
}

Routine UIManager::C_SwipeHint() {
  Show(swipeLeftRightToShoot, true);
  co_await Seconds(3.0);
  Show(swipeLeftRightToShoot, false);
}

void UIManager::OnClick_Claim() { StartCoroutine(C_Claim()); }

Routine UIManager::C_Claim() {
  Disable_All_Menu();
  if (GameManager::Instance) GameManager::Instance->GenerateLevel();
  co_await NextFrame{};
}
