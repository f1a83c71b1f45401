#pragma once
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class Player;
class PlusMap;
class Cube;
class Wall;
class PixelArt;

/// The battle controller: the players, the board lists, the map flags and the turn machine.
class CanonDiceGame : public Behaviour {
 public:
  enum class PhaseGame { Dice = 0, Shoot = 1 };
  enum class PhaseBooster { Empty = 0, Booster = 1 };
  enum class TypeMap { m_2player = 0, m_4player = 1 };

  Vector3 pivotPosition{0.0f};
  Vector3 pivotNoneFix{0.0f};
  std::string nameCountry;
  bool isAim = false;
  bool isBooster = false;
  float ScaleRatio = 1.0f;
  int defaultSkinIndex = 0;
  int skinIndex = 0;
  bool isMap90 = false;
  bool isUSAmap = false;
  bool isBitmapLevel = false;
  bool isWorldBitmap = false;
  bool isBonusLevel = false;
  bool isPixelHiddenLevel = false;
  bool isClearWorldBitMap = false;
  bool is3player = false;
  bool isWinfunc = false;
  bool isTimeOut = false;
  int TurretIndex = 0;
  float maxNumber = 1.0f;
  PhaseGame phaseGame = PhaseGame::Shoot;
  PhaseBooster phaseBooster = PhaseBooster::Empty;

  PlusMap* plusMap = nullptr;
  PixelArt* pixelArt = nullptr;
  GameObject* mapObject = nullptr;
  Transform* offsetCamera = nullptr;
  std::vector<GameObject*> planeArray;

  std::vector<Player*> listPlayer;
  std::vector<Cube*> listCube;
  std::vector<Cube*> listCubeTruePixel;
  std::vector<Wall*> listWall;
  std::vector<Vector3> cobePosArray;
  Vector3 pivotMap{0.0f};
  int BoosterStt = 3;
  int BitMapVuongIndex = 3;
  float distanceBetweenCube = 1.0f;
  int CurrentBGIndex = 0;

  /// Turns played in the current level (for the trace).
  int turnCount = 0;

  void PHASE_DICE();
  void PHASE_SHOOT();
  /// Clears the battle: turn machine back to Shoot with an ordinary turn pending, pools
  /// returned, board cubes and walls hidden, lists emptied.
  void Refresh();
  /// Level set-up: stops the controller's routines, clears the battle and chooses the map.
  void OnRefresh();

  // Board building and the end of a battle.
  void UpdateCountry();
  void SetUpMap();
  void StartGenerate();
  void RefreshAllMapLevel();
  void SpotLight(bool on);
  void HideObject();
  void LevelUpLevelBonus();
  void WorldBitMap_LevelUp();
  void TimeOut_CheckWhoWin();
  void Remove4LevelBasic();
  void Win_Func();
  void Lose_Func();

  /// The developer aid of key D: erase the store and reload the scene.
  void Delete();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine C_PHASE_DICE();
  Routine C_PHASE_SHOOT();
  Routine C_WaitFor5s();
  void AutoSetPhaseBooster();
  void PollDeveloperKeys();
};
