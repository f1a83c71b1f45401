#pragma once
#include <string>
#include <vector>

#include "platform/core/animation_curve.hpp"
#include "platform/scene/behaviour.hpp"

class CameraControl;
class CanonDiceGame;
class ChallengeGame;
class Text;

/// Runs the life of a level: set-up, start tap, name banner, game timer, level events,
/// completion, failure and skips, and the short vibration pulse of impacts.
class GameManager : public Behaviour {
 public:
  enum class TimerType { noTimer = 0, _60s = 1, _45s = 2, _5s = 3 };
  struct NameBot {
    std::vector<std::string> nameArray;
  };

  static inline GameManager* Instance = nullptr;
  /// Set by the publisher bridge when the publisher service is ready.
  static inline bool isVelmoraSDKInit = false;

  TimerType timerType = TimerType::noTimer;
  bool isShopping = false;
  bool isFirstLoad = false;
  bool isComplete = false;
  bool isVibration = false;
  bool isShowInGameUI = false;
  bool isLoadingMap = false;
  bool isChallengeGame = false;
  int levelGame = 0;
  CameraControl* cameraControl = nullptr;
  CanonDiceGame* canonDiceGame = nullptr;
  GameObject* nameGame[2] = {nullptr, nullptr};
  GameObject* tutorial = nullptr;
  GameObject* taptoplay = nullptr;
  GameObject* loadingImg = nullptr;
  GameObject* levelBar = nullptr;
  /// The in-game share bar; a challenge level has no board to share and hides it with the level bar.
  GameObject* shareBar = nullptr;
  Text* levelText = nullptr;
  Text* startText = nullptr;
  Text* nameLevelText = nullptr;
  Text* timerGameText = nullptr;
  AnimationCurve animCurve, animCurve2, animCurve3, animCurve4;
  std::vector<NameBot> listNameBot;
  RoutineHandle C2_StartTimerGame;

  // Stored counters.
  static int LevelFakeIndexx();
  static int IsBonusLevel();
  static void SetIsBonusLevel(int value);

  void GenerateLevel();
  void OnClick_StartGame();
  void Complete();
  void Fail();
  void SkipLevel();
  void SkipLevel_ReloadScene();
  void LevelUp();
  void ActiveNameLevel();
  void StopTimerGame();
  void Analytics_StartEvent();
  void Analytics_CompletedEvent();
  void Analytics_FailedEvent();
  /// Level number reported in events.
  int GetLevel() const;
  void Loading();
  void OnVibration();

  /// Caption of the game timer for a number of seconds left.
  static std::string TimerCaption(int seconds);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  /// A level won but not yet counted is counted as its bonus's end would count it, and its
  /// earnings are paid if the bonus had not paid them: closing the window at the level-won card
  /// lost the level and its coins.
  void OnApplicationQuit() override;

 private:
  Routine C_GenerateLevel();
  // The steps of the level set-up.
  /// The loading cover goes and the menu's state is set up: no level on, the shop open.
  void LeaveLoadingCover();
  /// Whether the stored level is a challenge one that has a picture to play.
  bool IsChallengeLevel(int storedLevel, const ChallengeGame* challenge) const;
  Routine C_SetUpChallengeLevel(ChallengeGame* challenge);
  /// The bars and title of a board level; returns whether it is a bonus level.
  bool ShowBoardLevel(ChallengeGame* challenge);
  /// Once every level has been cleared, levels count from 0 again (from 3 the first time).
  void ApplyClearedLevelOrder();
  void FrameBoardBehindMenu(bool bitmapMenu, bool worldMenu, bool builtBehindMenu);
  Routine C_Loading();
  Routine C_ActiveNameLevel();
  Routine C_StartTimer_WaitVelmora();
  Routine C_StartTimerGame();
  Routine C_Complete();
  Routine C_Fail();
  Routine C_OnVibration();
  Routine C_AnalyticsEvent(int eventLevel, const char* logLine);
  void SetLevelCaption();
  /// Stops the name banner (and the timer start it leads to) and the game timer: a level that is
  /// left must not time out, or start a timer, on the next one.
  void StopLevelTimers();
  /// The pending banner or timer start of the level.
  RoutineHandle nameLevelRoutine_;
  std::string LevelKind() const;
};
