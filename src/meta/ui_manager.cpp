/*
 * Switches the game's full-screen panels and carries a won level's earnings from calculation to
 * payout. ShowCompleteUI works out halfCoin and notes whether a bonus is owed; the claim routine,
 * or a quit while the bonus card is still up, pays that amount and clears the note, so the two
 * share levelBonusOwed_. The claim routines then hide the panels and ask GameManager for the next
 * level. Separately, Update polls the battle and the panels every frame to ease the share bar and
 * to decide whether the balance is visible.
 */
#include "meta/ui_manager.hpp"

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "game/null_safe.hpp"
#include "game/setting_game.hpp"
#include "meta/data_manager.hpp"
#include "meta/gift_ui.hpp"
#include "meta/offline_earnings_ui.hpp"
#include "meta/result_ui.hpp"
#include "meta/settings_ui.hpp"
#include "meta/ui.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "platform/app/trace.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/store/player_prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "players/player.hpp"
#include "services/velmora_manager.hpp"

// A null panel is skipped, so hiding everything through ShowOnly(nullptr) traces no screen.
void UIManager::TraceScreen(const GameObject* panel) {
  if (panel) Trace::Event("screen", {{"name", panel->name}});
}

void UIManager::Start() {
  for (UI* shop : skinblockUI)
    if (shop) shop->OnStart();
  ShowSaveNotice();
  // The panel's own show step decides whether there is anything to offer.
  if (offlineEarningsUI) offlineEarningsUI->gameObject()->SetActive(true);
}

// The flag alone is not enough to pay here: Show_FailUI and ShowOnly hide the bonus card without
// clearing it, so the card must also be showing.
void UIManager::OnApplicationQuit() {
  OfflineEarningsUI::RecordQuitTime();
  // The bonus level was spent when it ended; a close at its card before anything paid takes the
  // plain reward, as CLAIM would have.
  if (levelBonusOwed_ && CompleteLevelBonusUI && CompleteLevelBonusUI->activeSelf()) {
    // Cleared together with the payment, as in C_ClaimLevelBonus, so one bonus card pays its plain
    // reward once.
    levelBonusOwed_ = false;
    DataManager::AddCoin(halfCoin, "level_bonus");
  }
}

// Joins up to two messages, one per line, and uses the empty text as the sign that there is
// nothing to report, which hides the notice.
void UIManager::ShowSaveNotice() {
  const SettingsStore& store = PlayerPrefs::store();
  std::string text;
  if (!asideNoticeRead_ && !store.movedAsidePath().empty())
    text = "Your saved progress could not be read, so a new game has started. The old file was kept as " +
           store.movedAsidePath();
  // A write can fail in the middle of a session (a full disk), so this part is checked on every menu.
  if (store.failedToSave())
    text += std::string(text.empty() ? "" : "\n") + "Your progress is not being saved this session.";
  // Must come after both messages: added earlier, the closing hint would make the text non-empty
  // and show a notice with no news.
  if (!text.empty()) text += "\n(tap to close)";
  if (saveNoticeText) saveNoticeText->text = text;
  Show(saveNotice, !text.empty());
}

// Goes through all six panels, so whichever was open is closed without having to be known. A null
// argument matches none of the set panels and turns them all off.
void UIManager::ShowOnly(GameObject* panel) {
  for (GameObject* p : {MainMenuUI, InGameUI, CompleteUI, CompleteLevelBonusUI, FailUI, FailLevelBonusUI})
    Show(p, p == panel);
  TraceScreen(panel);
}

void UIManager::Show_MainMenuUI() {
  ShowOnly(MainMenuUI);
  ShowSaveNotice();
}

void UIManager::Disable_All_Menu() { ShowOnly(nullptr); }

// Opens the battle screen and ends what belongs to the menu: the cross promotion, the save notice
// and the shopping state. A world or USA map starts generating last, once the panel has been
// switched.
void UIManager::Show_InGameUI() {
  Log::Info("Show_InGameUI");
  if (VelmoraManager::Instance) VelmoraManager::Instance->SetCrossPromoVisible(false);
  GameManager* gm = GameManager::Instance;
  CanonDiceGame* cdg = gm ? gm->canonDiceGame : nullptr;
  if (cdg && cdg->isBitmapLevel) Show(dragToAim, true);
  ShowOnly(InGameUI);
  // The notice of a set-aside save has been read once the first level starts.
  asideNoticeRead_ = true;
  Show(saveNotice, false);
  if (gm) gm->isShopping = false;
  if (cdg && (cdg->isWorldBitmap || cdg->isUSAmap)) cdg->StartGenerate();
}

// Both complete cards get the same text, for example "+120" for 120 coins, so it does not matter
// which one is shown next. halfCoin keeps the amount for the later payout.
void UIManager::ComputeHalfCoin() {
  halfCoin = DataManager::LevelEarnings(DataManager::LevelPowerUp(), DataManager::LevelSpeedUp());
  const std::string text = "+" + std::to_string(halfCoin);
  if (completeEarningsText) completeEarningsText->text = text;
  if (bonusEarningsText) bonusEarningsText->text = text;
}

void UIManager::ShowCompleteUI(bool _isLevelBonus) {
  Show(MainMenuUI, false);
  Show(InGameUI, false);
  Show(FailUI, false);
  Show(FailLevelBonusUI, false);
  GameObject* shown = _isLevelBonus ? CompleteLevelBonusUI : CompleteUI;
  // The earnings label is set before the panel wakes, so its entrance shows the right number.
  ComputeHalfCoin();
  // Set on every win, so an ordinary win also drops a debt left from an earlier bonus card.
  levelBonusOwed_ = _isLevelBonus;
  // With no GameManager the level counts as a paid one and the row is shown.
  const bool paidEarnings = !(GameManager::Instance && GameManager::Instance->isChallengeGame);
  for (GameObject* go : completeEarningsRow) Show(go, paidEarnings);
  if (completeCaption)
    completeCaption->SetAnchoredPosition(paidEarnings ? completeCaptionWithEarnings : completeCaptionAlone);
  Show(shown, true);
  TraceScreen(shown);
}

// Refreshes the amount and both labels without opening a complete card.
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
  TraceScreen(shown);
}

void UIManager::Update() {
  GameManager* gm = GameManager::Instance;
  CanonDiceGame* cdg = gm ? gm->canonDiceGame : nullptr;
  // Stands in for the player list when there is no battle; together with a cube count of 0 it
  // sends UpdateBarUI into its empty branch.
  static const std::vector<Player*> none;
  UpdateBarUI(cdg ? cdg->listPlayer : none, cdg ? static_cast<int>(cdg->listCube.size()) : 0);
  // Derived afresh each frame from the panels themselves, so no method that opens or closes an end
  // screen has to remember the balance.
  if (endBalance) {
    bool endScreen = false;
    for (GameObject* p : {CompleteUI, CompleteLevelBonusUI, FailUI, FailLevelBonusUI})
      endScreen = endScreen || (p && p->activeSelf());
    // The gift's coins fly to the balance too.
    endScreen = endScreen || (giftUI && giftUI->gameObject()->activeSelf());
    // And the multiplied earnings of the pixel-art screen.
    const PixelArt* art = cdg ? cdg->pixelArt : nullptr;
    endScreen = endScreen || (art && art->pixelUI && art->pixelUI->activeInHierarchy());
    Show(endBalance, endScreen);
  }
  // "Tap START to play" would contradict a start button that still says LOADING.
  if (gm && gm->taptoplay)
    if (auto* label = gm->taptoplay->GetComponent<Text>()) label->enabled = !gm->isLoadingMap;
}

// Sums shares from player 0 upwards, so each target is a right edge and not a width of its own.
// With 100 cubes and players holding 25 and 50, the targets are 194, 582, 582, 582.
void UIManager::UpdateBarUI(const std::vector<Player*>& _listPlayer, int _maxCube) {
  // Leaves before the division below could meet a zero cube count. The bars drop to zero width at
  // once, without easing.
  if (_maxCube <= 0 || _listPlayer.empty()) {
    for (RectTransform* bar : barPlayers)
      if (bar) bar->SetSizeDelta({0.0f, kShareBarHeight});
    return;
  }
  float s = 0.0f;
  for (size_t j = 0; j < _targetWidth.size(); ++j) {
    // Bars of players not in this battle end where the last player's ends, so a bar left from a
    // larger battle never shows a share nobody holds.
    if (j < _listPlayer.size() && _listPlayer[j])
      s += static_cast<float>(_listPlayer[j]->listCube.size()) / static_cast<float>(_maxCube) * kShareBarWidth;
    _targetWidth[j] = s;
  }
  for (size_t i = 0; i < barPlayers.size(); ++i) {
    RectTransform* bar = barPlayers[i];
    if (!bar) continue;
    Vector2 size = bar->sizeDelta();
    // Covers a fraction of the remaining gap, about 3% per frame at 60 frames a second, so the bar
    // moves fast at first and then settles.
    size.x = Mathf::Lerp(size.x, _targetWidth[i], 2.0f * Time::deltaTime);
    bar->SetSizeDelta(size);
  }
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

void UIManager::OnClick_OpenSettingsUI() {
  if (!settingsUI) return;
  settingsUI->gameObject()->SetActive(true);
  TraceScreen(settingsUI->gameObject());
}

void UIManager::OnClick_OpenResultUI() {
  if (resultUI) resultUI->ShowResult();
}

void UIManager::OnClick_Claim() { StartCoroutine(C_Claim()); }

// Moves on to the next level and adds no coins itself.
Routine UIManager::C_Claim() {
  Disable_All_Menu();
  if (GameManager::Instance) GameManager::Instance->GenerateLevel();
  // The work is done by now; a co_await in the body is what makes this function a coroutine.
  co_await NextFrame{};
}

// Presses during the two seconds of a running claim are dropped, so it cannot be paid twice.
void UIManager::OnClick_ClaimLevelBonus() {
  if (claimingLevelBonus_) return;
  StartCoroutine(C_ClaimLevelBonus());
}

// Plays the coins for a second, pays, lets them finish for another second, then puts the card back
// in order and starts the next level.
Routine UIManager::C_ClaimLevelBonus() {
  claimingLevelBonus_ = true;
  Button* button = ButtonClaimLevelBonus ? ButtonClaimLevelBonus->GetComponent<Button>() : nullptr;
  Transform* caption = ButtonClaimLevelBonus && ButtonClaimLevelBonus->transform()->childCount() > 0
                           ? ButtonClaimLevelBonus->transform()->GetChild(0)
                           : nullptr;
  if (button) button->enabled = false;
  if (caption) caption->gameObject()->SetActive(false);
  Show(GemClaimLevelBonus, true);
  co_await Seconds(1.0);
  // Until this point a quit still pays the bonus through OnApplicationQuit; clearing the flag
  // before adding the coins keeps a later quit from paying it again.
  levelBonusOwed_ = false;
  DataManager::AddCoin(halfCoin, "level_bonus");
  co_await Seconds(1.0);
  // The same card serves the next bonus level, so its button, caption and coins return to their
  // first state before the panels are hidden.
  if (button) button->enabled = true;
  if (caption) caption->gameObject()->SetActive(true);
  Show(GemClaimLevelBonus, false);
  claimingLevelBonus_ = false;
  Disable_All_Menu();
  if (GameManager::Instance) GameManager::Instance->GenerateLevel();
}

// The shop always opens on the skins, whichever tab was showing when it was closed.
void UIManager::OnClick_OpenShop() {
  Show(Shop, true);
  TraceScreen(Shop);
  OnClick_OpenSkin();
}

void UIManager::OnClick_OpenSkin() {
  Show(Shop_Skin, true);
  Show(Shop_Block, false);
}

void UIManager::OnClick_OpenBlock() {
  Show(Shop_Skin, false);
  Show(Shop_Block, true);
}

void UIManager::OnClick_CloseShop() { Show(Shop, false); }
