/*
 * Carries the game from level to level: a set-up coroutine picks the kind of level and prepares it
 * behind the menu, a tap starts it, and a win, failure or skip ends it. The stored Keys values
 * carry progress between set-ups: LevelUp writes them and C_GenerateLevel reads them back, so
 * progress must be stored before the next set-up starts. Flags on the battle object, such as
 * isBonusLevel, steer set-up, captions and counting alike, so the order in which they are read and
 * cleared matters. Work that takes time runs in coroutines, and the handles of the name banner and
 * the countdown are kept so that a new level can stop them.
 */
#include "game/game_manager.hpp"

#include "battle/canon_dice_game.hpp"
#include "game/camera_control.hpp"
#include "game/null_safe.hpp"
#include "game/setting_game.hpp"
#include "meta/gift_ui.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "meta/vibration_manager.hpp"
#include "modes/challenge/challenge_game.hpp"
#include "modes/pixelart/pixel_art.hpp"
#include "platform/app/engine.hpp"
#include "platform/app/trace.hpp"
#include "meta/stored_keys.hpp"
#include "platform/core/log.hpp"
#include "platform/core/saturating.hpp"
#include "platform/core/time.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/services/haptics.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/text.hpp"
#include "services/ad_manager.hpp"
#include "services/velmora_manager.hpp"

int GameManager::LevelFakeIndexx() { return Keys::LevelFakeIndexx.Get(); }
// The stored value is a count, not a flag: LevelUp adds one for a level that is neither bonus nor
// challenge, and ShowBoardLevel makes the next board a bonus level once it reaches 3.
int GameManager::IsBonusLevel() { return Keys::IsBonusLevel.Get(); }
void GameManager::SetIsBonusLevel(int value) { Keys::IsBonusLevel.Set(value); }

void GameManager::Awake() {
  Time::targetFrameRate = 60;
  Instance = this;
  Haptics::Initialize();
}

void GameManager::Start() { StartCoroutine(C_GenerateLevel()); }

// Instance is cleared only while it still points here, so a newer manager that has already
// registered itself keeps its place.
void GameManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  isVelmoraSDKInit = false;
}

void GameManager::GenerateLevel() { StartCoroutine(C_GenerateLevel()); }

// The stored level counts from 0 and the offset is taken off it: level 12 with an offset of 3
// shows as "Level 10".
void GameManager::SetLevelCaption() {
  // Worked in 64 bits: both stored values may sit anywhere in the int range.
  const long long shown = static_cast<long long>(levelGame) - LevelFakeIndexx() + 1;
  SetText(levelText, "Level " + std::to_string(shown));
}

// The first matching flag wins, so a bonus level that is also a world map reports "bonus". A
// challenge is tested first because the battle's flags describe boards only.
std::string GameManager::LevelKind() const {
  if (isChallengeGame) return "challenge";
  const CanonDiceGame* cdg = canonDiceGame;
  if (!cdg) return "basic";
  if (cdg->isBonusLevel) return "bonus";
  if (cdg->isPixelHiddenLevel) return "pixel_hidden";
  if (cdg->isWorldBitmap) return "world";
  if (cdg->isUSAmap) return "country";
  return "basic";
}

// The order is fixed: wait for the SDK flag, read the stored level, choose challenge or board, let
// the battle refresh, and only then frame the camera and show the menu. A challenge level leaves
// early through its own set-up.
Routine GameManager::C_GenerateLevel() {
  // Whatever way the last level was left, its banner and timer must not run into this one.
  StopLevelTimers();
  Show(loadingImg, true);
  // Gives the loading cover a frame on screen before the work goes on.
  co_await NextFrame{};
  if (AdManager::Instance && AdManager::Instance->isShowAd) co_await NextFrame{};
  while (!isVelmoraSDKInit) co_await NextFrame{};
  LeaveLoadingCover();

  // Read once: nothing from here to the level's set-up writes the stored level.
  levelGame = Keys::levelGame.Get();
  SetLevelCaption();
  ChallengeGame* challenge = ChallengeGame::Instance;
  isChallengeGame = IsChallengeLevel(levelGame, challenge);
  if (isChallengeGame) {
    co_await C_SetUpChallengeLevel(challenge);
    co_return;
  }

  bool bonus = ShowBoardLevel(challenge);
  // Runs after the caption is written, so the caption keeps the stored number while levelGame may
  // point to another level.
  ApplyClearedLevelOrder();
  if (canonDiceGame) canonDiceGame->OnRefresh();
  if (bonus && canonDiceGame && !canonDiceGame->isBonusLevel) {
    // The map set-up found no bonus map and plays an ordinary board instead.
    bonus = false;
    SetLevelCaption();
    Show(nameGame[0], true);
    Show(nameGame[1], false);
  }

  // Read after OnRefresh, since the refresh may change what kind of board is played, as the bonus
  // case above shows.
  bool bitmap = canonDiceGame && canonDiceGame->isBitmapLevel;
  bool world = canonDiceGame && canonDiceGame->isWorldBitmap;
  bool pixelHidden = canonDiceGame && canonDiceGame->isPixelHiddenLevel;
  FrameBoardBehindMenu(bitmap || bonus, world, bitmap || bonus || pixelHidden);

  Trace::Event("level_setup", {{"level", levelGame},
                               {"kind", LevelKind()},
                               {"map", canonDiceGame ? canonDiceGame->LevelMapName() : ""},
                               {"caption", levelText ? levelText->text : ""}});

  // The set-up that finds this flag false sets it and goes straight on; later ones show the prompt
  // and wait 0.2 s before the menu.
  if (isFirstLoad) {
    Show(taptoplay, true);
    co_await Seconds(0.2);
  } else {
    isFirstLoad = true;
  }
  if (!bitmap) Show(taptoplay, true);
  if (UIManager::Instance) UIManager::Instance->Show_MainMenuUI();

  // Only these kinds are generated here, while the menu is up.
  if ((bitmap || bonus || pixelHidden) && canonDiceGame) canonDiceGame->StartGenerate();
}

void GameManager::LeaveLoadingCover() {
  VelmoraManager* vm = VelmoraManager::Instance;
  if (vm) vm->SetCrossPromoVisible(true);
  Show(loadingImg, false);
  if (vm) vm->SetAB();
  if (AdManager::Instance) AdManager::Instance->ResetTimer();
  if (canonDiceGame && canonDiceGame->pixelArt) canonDiceGame->pixelArt->HidePixelArt();
  // Runs beside the set-up, not awaited, and holds back the start tap for 1.1 s.
  Loading();

  // Lets OnClick_StartGame accept a tap again; without this reset the next level could not be
  // started.
  isShowInGameUI = false;
  isComplete = false;
  isShopping = true;
}

bool GameManager::IsChallengeLevel(int storedLevel, const ChallengeGame* challenge) const {
  const SettingGame* sg = SettingGame::Instance;
  const long long level = storedLevel;
  // Every fifth level is a challenge turn when the setting is on: stored levels 4, 9 and 14, shown
  // as 5, 10 and 15 with no offset. The test setting makes every level one. The sum is taken in 64
  // bits, so the largest stored int cannot overflow.
  const bool challengeTurn = sg && ((sg->isChallengeLevel && (level + 1) % 5 == 0) || sg->isTestChallengeLevel);
  // With no usable picture (all failed to load, each reported by name) the level plays as an
  // ordinary one rather than as an empty yard.
  if (challengeTurn && (!challenge || !challenge->HasPicture())) {
    Log::Warning("no challenge picture can be played; this level is an ordinary one");
    return false;
  }
  return challengeTurn;
}

// Stands in for the rest of C_GenerateLevel: it hides the board's bars, puts the battle's pivots
// at the origin, and only then generates the challenge and shows the menu.
Routine GameManager::C_SetUpChallengeLevel(ChallengeGame* challenge) {
  if (cameraControl) cameraControl->FrameBoardForMenu();
  Show(levelBar, false);
  Show(shareBar, false);
  // The game's own title, not the bonus one a previous level may have left up.
  Show(nameGame[0], true);
  Show(nameGame[1], false);
  if (canonDiceGame) {
    canonDiceGame->ScaleRatio = 1.15f;
    canonDiceGame->RefreshAllMapLevel();
  }
  co_await NextFrame{};
  SetText(timerGameText, "");
  if (canonDiceGame)
    canonDiceGame->pivotPosition = canonDiceGame->pivotNoneFix = canonDiceGame->boardReturnPoint = Vector3(0.0f);
  Trace::Event("level_setup", {{"level", levelGame}, {"kind", "challenge"}, {"map", ""},
                               {"caption", levelText ? levelText->text : ""}});
  if (challenge) challenge->GenerateChallengeGame();
  if (UIManager::Instance) UIManager::Instance->Show_MainMenuUI();
}

// Returns whether the stored count calls for a bonus level; without a battle object the answer is
// false. The result is provisional, because the refresh that follows can still fall back to an
// ordinary board.
bool GameManager::ShowBoardLevel(ChallengeGame* challenge) {
  Show(levelBar, true);
  Show(shareBar, true);
  if (challenge) challenge->SetActiveObject(false);
  if (canonDiceGame) {
    canonDiceGame->SpotLight(false);
    // Above 3 (a damaged file) is a bonus level too, so the count is reset and the cadence recovers.
    canonDiceGame->isBonusLevel = IsBonusLevel() >= 3;
  }
  if (challenge) Show(challenge->bitmalLevel, true);

  const bool bonus = canonDiceGame && canonDiceGame->isBonusLevel;
  if (bonus) SetText(levelText, "Bonus Level");
  Show(nameGame[0], !bonus);
  Show(nameGame[1], bonus);
  return bonus;
}

// Once ClearAllLevel is 1, each board set-up plays level 0, except that the first one with level4
// still 0 plays level 3 and sets that mark. Only the member changes; the stored level stays, and
// LevelUp counts on from it.
void GameManager::ApplyClearedLevelOrder() {
  if (Keys::ClearAllLevel.Get() == 1) {
    levelGame = 0;
    if (Keys::level4.Get() == 0) {
      Keys::level4.Set(1);
      levelGame = 3;
    }
  }
}

// The bitmap pose takes precedence over the world one. Boards not built behind the menu get the
// full picture with a duration of 0, which also undoes a menu framing left by an earlier level.
void GameManager::FrameBoardBehindMenu(bool bitmapMenu, bool worldMenu, bool builtBehindMenu) {
  if (!cameraControl) return;
  if (bitmapMenu) cameraControl->CameraMainMenuBitmap();
  else if (worldMenu) cameraControl->CameraMainMenu_WorldBitMap();
  else cameraControl->CameraMainMenu();
  // These boards are built and framed behind the menu (as is the challenge yard, above).
  if (builtBehindMenu) cameraControl->FrameBoardForMenu();
  else cameraControl->FrameBoardForPlay(0.0f);
}

void GameManager::Loading() { StartCoroutine(C_Loading()); }

Routine GameManager::C_Loading() {
  isLoadingMap = true;
  SetText(startText, "LOADING");
  co_await Seconds(1.1);
  SetText(startText, "START");
  isLoadingMap = false;
}

// Taps are ignored while the map loads, and isShowInGameUI lets only one through per set-up, so a
// second tap cannot start another timer or send the start event twice. Challenge and country
// levels get no name banner or countdown from here.
void GameManager::OnClick_StartGame() {
  if (isLoadingMap) return;
  if (!isShowInGameUI) {
    isShowInGameUI = true;
    if (AdManager::Instance) AdManager::Instance->StartAd30();
    if (UIManager::Instance) UIManager::Instance->Show_InGameUI();
    if (cameraControl) cameraControl->FrameBoardForPlay(0.6f);
    Trace::Event("level_start", {{"level", levelGame}, {"kind", LevelKind()}});
    StartCoroutine(C_AnalyticsEvent(0, "ANALYTICS_Start"));
    bool country = canonDiceGame && canonDiceGame->isUSAmap;
    if (!isChallengeGame && !country) ActiveNameLevel();
  }
}

// A named map shows its name for 2 s and the countdown starts after that, so the banner costs no
// playing time; without a name the countdown is started directly.
void GameManager::ActiveNameLevel() {
  if (timerGameText) timerGameText->gameObject()->SetActive(false);
  if (!canonDiceGame || canonDiceGame->nameCountry.empty()) {
    nameLevelRoutine_ = StartCoroutine(C_StartTimer_WaitVelmora());
    return;
  }
  SetText(nameLevelText, canonDiceGame->nameCountry);
  nameLevelRoutine_ = StartCoroutine(C_ActiveNameLevel());
}

Routine GameManager::C_ActiveNameLevel() {
  if (nameLevelText) nameLevelText->gameObject()->SetActive(true);
  co_await Seconds(2.0);
  if (nameLevelText) nameLevelText->gameObject()->SetActive(false);
  // Replaces this routine's own handle with that of the next step, so StopLevelTimers can still
  // stop the chain while it waits.
  nameLevelRoutine_ = StartCoroutine(C_StartTimer_WaitVelmora());
}

Routine GameManager::C_StartTimer_WaitVelmora() {
  while (!isVelmoraSDKInit) co_await NextFrame{};
  // Stops any countdown still running, so two can never tick at once. It also hides the timer
  // text, which C_StartTimerGame shows again.
  StopTimerGame();
  if (!isChallengeGame && timerType != TimerType::noTimer) {
    C2_StartTimerGame = StartCoroutine(C_StartTimerGame());
  } else {
    SetText(timerGameText, "");
  }
}

void GameManager::StopTimerGame() {
  if (C2_StartTimerGame) StopCoroutine(C2_StartTimerGame);
  C2_StartTimerGame = {};
  if (timerGameText) timerGameText->gameObject()->SetActive(false);
}

// The banner chain has to be stopped as well as the countdown, since it would otherwise start a
// new countdown later.
void GameManager::StopLevelTimers() {
  if (nameLevelRoutine_) StopCoroutine(nameLevelRoutine_);
  nameLevelRoutine_ = {};
  if (nameLevelText) nameLevelText->gameObject()->SetActive(false);
  StopTimerGame();
}

// Good for 0 to 59 seconds: 7 gives "0:07" and 44 gives "0:44". The opening "1:00" is therefore
// written by hand in C_StartTimerGame.
std::string GameManager::TimerCaption(int seconds) {
  if (seconds < 10) return "0:0" + std::to_string(seconds);
  return "0:" + std::to_string(seconds);
}

Routine GameManager::C_StartTimerGame() {
  if (timerGameText) timerGameText->gameObject()->SetActive(true);
  float time = 0.0f;
  switch (timerType) {
    case TimerType::_5s: time = 5; SetText(timerGameText, "0:5"); break;
    case TimerType::_45s: time = 45; SetText(timerGameText, "0:45"); break;
    case TimerType::_60s: time = 60; SetText(timerGameText, "1:00"); break;
    case TimerType::noTimer: break;
  }
  for (;;) {
    co_await Seconds(1.0);
    // Checked after every wait, because the level kind or timer type may change while the
    // countdown sleeps. It also ends a noTimer run before its time of 0 is counted down.
    if (isChallengeGame || timerType == TimerType::noTimer) {
      SetText(timerGameText, "");
      co_return;
    }
    time -= 1.0f;
    SetText(timerGameText, TimerCaption(static_cast<int>(time)));
    if (timerGameText) {
      Transform* t = timerGameText->transform();
      // Back to full size first, so each pulse starts from 1 and an interrupted one leaves no
      // growth behind.
      t->SetLocalScale(Vector3(1.0f));
      Tween::Scale(t, Vector3(1.1f), 0.1f).SetLoops(2, LoopType::Yoyo);
    }
    // The exact comparison holds because time starts as a whole number and falls by 1: from 45 it
    // reaches 0 on the 45th tick.
    if (time == 0.0f) {
      if (AdManager::Instance) AdManager::Instance->StopAd30();
      if (canonDiceGame) canonDiceGame->TimeOut_CheckWhoWin();
      co_return;
    }
  }
}

// Counts the level just finished. A bonus level leaves the level number and the bonus count alone,
// so isBonusLevel must still be set when this is called. Sums stop at the int limit instead of
// wrapping round.
void GameManager::LevelUp() {
  bool bonus = canonDiceGame && canonDiceGame->isBonusLevel;
  if (!bonus) {
    if (canonDiceGame && canonDiceGame->isUSAmap) Keys::CountryIndex.Set(AddSaturated(Keys::CountryIndex.Get(), 1));
    // Starts from the stored level, not the member, which ApplyClearedLevelOrder may have
    // replaced: stored 7 becomes 8.
    levelGame = AddSaturated(Keys::levelGame.Get(), 1);
    SetLevelCaption();
    Keys::levelGame.Set(levelGame);
    // Going from 2 to 3 here makes the next board a bonus level, and the line below changes the
    // caption to match.
    if (!isChallengeGame) SetIsBonusLevel(AddSaturated(IsBonusLevel(), 1));
    if (IsBonusLevel() >= 3) SetText(levelText, "Level Bonus");
  }
  if (canonDiceGame) canonDiceGame->WorldBitMap_LevelUp();
}

void GameManager::Complete() {
  isComplete = true;
  StartCoroutine(C_Complete());
}

// Progress is stored before the frame's wait and the win screen. The bonus flag is cleared last,
// because LevelUp, the screen and the bonus step all depend on it.
Routine GameManager::C_Complete() {
  LevelUp();
  if (canonDiceGame) canonDiceGame->AdvanceMapIndexOfWonLevel();
  co_await NextFrame{};
  bool bonus = canonDiceGame && canonDiceGame->isBonusLevel;
  if (UIManager::Instance) UIManager::Instance->ShowCompleteUI(bonus);
  if (bonus && canonDiceGame) canonDiceGame->LevelUpLevelBonus();
  if (canonDiceGame) canonDiceGame->isBonusLevel = false;
}

// Quitting between a win and its counting would lose the win, so the storing steps of C_Complete
// are done here at once, without its screen, along with any earnings and gift step still due.
void GameManager::OnApplicationQuit() {
  CanonDiceGame* cdg = canonDiceGame;
  if (!cdg || !cdg->wonLevelAwaitsItsCount()) return;
  const bool bonus = cdg->isBonusLevel;
  if (cdg->earningsDue && cdg->pixelArt) cdg->pixelArt->PayLevelEarnings();
  if (cdg->giftStepDue) {
    // Cleared before the step is stored, so it cannot be counted twice.
    cdg->giftStepDue = false;
    GiftUI::StoreStepOfAWin();
  }
  LevelUp();
  cdg->AdvanceMapIndexOfWonLevel();
  if (bonus) cdg->LevelUpLevelBonus();
}

void GameManager::Fail() {
  isComplete = true;
  StartCoroutine(C_Fail());
}

// LevelUp is not called, so the stored level number is not advanced by a loss.
Routine GameManager::C_Fail() {
  co_await NextFrame{};
  bool bonus = canonDiceGame && canonDiceGame->isBonusLevel;
  if (UIManager::Instance) UIManager::Instance->Show_FailUI(bonus);
  if (canonDiceGame) canonDiceGame->LevelUpLevelBonus();
}

void GameManager::SkipLevel() {
  if (UIManager::Instance) UIManager::Instance->Disable_All_Menu();
  if (canonDiceGame) {
    // A skipped level is cleared as a lost one is, then reset as a won one is: the next set-up
    // may be a challenge level, which does not reset the battle, and a lost level's time-out
    // would otherwise hold the challenge's fire for good.
    canonDiceGame->ClearLevel_WhenFail();
    canonDiceGame->Refresh();
  }
  // Must come before the new set-up, which reads the level back from the store.
  LevelUp();
  if (canonDiceGame) canonDiceGame->AdvanceMapIndex();
  if (canonDiceGame) canonDiceGame->LevelUpLevelBonus();
  StartCoroutine(C_GenerateLevel());
}

// Unlike SkipLevel, this steps both bitmap indexes whatever was being played. The reload comes
// last, once all progress is stored, and the new scene's manager then sets up the level.
void GameManager::SkipLevel_ReloadScene() {
  if (UIManager::Instance) UIManager::Instance->Disable_All_Menu();
  if (canonDiceGame) canonDiceGame->HideObject();
  LevelUp();
  Keys::Bitmap_Basic_Level.Set(AddSaturated(Keys::Bitmap_Basic_Level.Get(), 1));
  Keys::Bitmap_PixelHidden_Level.Set(AddSaturated(Keys::Bitmap_PixelHidden_Level.Get(), 1));
  if (canonDiceGame) canonDiceGame->LevelUpLevelBonus();
  if (Engine::Instance) Engine::Instance->ReloadScene();
}

// The number reported to analytics, counted from 1. Bonus levels start at 1001 to stand apart from
// the early ordinary ones: bonus index 4 gives 1005, ordinary level 4 gives 5.
int GameManager::GetLevel() const {
  if (canonDiceGame && canonDiceGame->isBonusLevel) return AddSaturated(Keys::BitmapBonusIndex.Get(), 1001);
  return AddSaturated(levelGame, 1);
}

void GameManager::Analytics_StartEvent() { StartCoroutine(C_AnalyticsEvent(0, "ANALYTICS_Start")); }
void GameManager::Analytics_CompletedEvent() { StartCoroutine(C_AnalyticsEvent(1, "ANALYTICS_Completed")); }
void GameManager::Analytics_FailedEvent() { StartCoroutine(C_AnalyticsEvent(2, "ANALYTICS_Failed")); }

// eventLevel is 0 for start, 1 for completed and 2 for failed, and is cast straight to the SDK
// manager's enum, so the two must stay in step. GetLevel is read after the wait, so an event held
// back reports the level current when it is sent.
Routine GameManager::C_AnalyticsEvent(int eventLevel, const char* logLine) {
  while (!isVelmoraSDKInit) co_await NextFrame{};
  if (VelmoraManager::Instance)
    VelmoraManager::Instance->OnEvent_Level(static_cast<VelmoraManager::EventLevel>(eventLevel), GetLevel());
  Log::Info(logLine);
}

// The setting must exist and be on, while a missing VibrationManager does not block the pulse.
// Requests made during a pulse's 0.2 s are dropped, not queued, so rapid hits do not run together.
void GameManager::OnVibration() {
  SettingGame* sg = SettingGame::Instance;
  if (!sg || !sg->isActiveVibration) return;
  if (VibrationManager::Instance && !VibrationManager::Instance->canVibration) return;
  if (isVibration) return;
  StartCoroutine(C_OnVibration());
}

Routine GameManager::C_OnVibration() {
  Haptics::ShortPulse();
  isVibration = true;
  co_await Seconds(0.2);
  isVibration = false;
}
