#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/board_battle.hpp"
#include "maps/country_bit_map.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "battle/shot_tally.hpp"
#include "players/bullet.hpp"

class Player;
class PlusMap;
class Cube;
class Wall;
class PixelArt;
class Material;
class Text;
class Animator;
class Light;
class PercentOnFloor;
class NumberOnFloor;
class WaveObject;
class CubeSkinTrigger;
class Mesh;
class Texture2D;
class Country;
class WorldBitMap;
class CameraControl;

/// The battle controller: the players, the board lists, the map flags and the turn machine.
class CanonDiceGame : public Behaviour, public BoardBattle {
 public:
  enum class PhaseGame { Dice = 0, Shoot = 1 };
  enum class PhaseBooster { Empty = 0, Booster = 1 };
  enum class TypeMap { m_2player = 0, m_4player = 1 };

  Vector3 pivotPosition{0.0f};
  Vector3 pivotNoneFix{0.0f};
  /// Where shots that left the board turn back to: the board cell nearest the players' mean
  /// point, which on a hollow or lopsided board can lie over no cell at all.
  Vector3 boardReturnPoint{0.0f};
  std::string nameCountry;
  bool isAim = false;
  bool isBooster = false;
  float ScaleRatio = 1.0f;
  int defaultSkinIndex = 0;
  bool isUSAmap = false;
  bool isBitmapLevel = false;
  bool isWorldBitmap = false;
  bool isClearWorldBitMap = false;
  bool is3player = false;
  bool isWinfunc = false;
  /// What a won battle level still owes while its after-level screens run: its earnings (paid
  /// when the carrying game starts) and the gift bar's step (taken by the gift panel).
  bool earningsDue = false;
  bool giftStepDue = false;
  bool isTimeOut = false;
  int TurretIndex = 0;
  float maxNumber = 1.0f;
  PhaseGame phaseGame = PhaseGame::Shoot;
  PhaseBooster phaseBooster = PhaseBooster::Empty;

  PlusMap* plusMap = nullptr;
  ::PixelArt* pixelArt = nullptr;
  GameObject* mapObject = nullptr;
  Transform* offsetCamera = nullptr;
  std::vector<GameObject*> planeArray;

  std::vector<Cube*> listCube;
  std::vector<Cube*> listCubeTruePixel;
  std::vector<Wall*> listWall;
  std::vector<Vector3> cobePosArray;
  Vector3 pivotMap{0.0f};
  int BoosterStt = 3;
  int BitMapVuongIndex = 3;
  float distanceBetweenCube = 1.0f;
  int CurrentBGIndex = 0;

  // Skins, turrets and backgrounds.
  /// Shown by background style 2.
  GameObject* waterObject = nullptr;
  /// Board floor and board border looks: entry 0 is the one in use, 1 and 2 the styles' sources.
  std::vector<std::shared_ptr<Material>> m_bang, m_vienbang;
  /// Cube outline looks (the board's shared ones); entry 0 follows the background style.
  std::vector<std::shared_ptr<Material>> m_CubeOutline;
  Text* _skinIndexText = nullptr;
  Text* _defaultSkinIndexText = nullptr;
  /// Mesh-testing aid: cubes shown beside the board, the source of the meshes, what was read.
  std::vector<Cube*> listCubeTest;
  Transform* parentMesh = nullptr;
  std::vector<std::shared_ptr<Mesh>> Test_AllMesh;
  std::vector<std::shared_ptr<Material>> Test_AllMaterial;
  int Test_MeshIndex = 0;
  /// Highest block skin (0 is plain) and default style.
  static constexpr int kLastSkin = 13;
  static constexpr int kLastDefaultSkin = 5;
  static constexpr int kLastBackGround = 2;

  /// The shop's block choice: the user's cubes wear face _n (0 plain) from now on.
  void UpdateBlockSkin(int _n);
  /// The shop's turret choice: the user's cannon shows turret _n (now, if it stands).
  void UpdateTurretPlayer(int _n);
  void OnClick_NextSkin();
  void OnClick_NextDefaultSkin();
  void OnClick_NextBackGround();
  void Test_ChangeMeshCube();
  void Test_RotateCube90();
  void GetAllMeshFromParentMesh();

  // The board: map lists, pieces and markers (its looks are boardLooks).
  std::vector<Color> colorFrameBullet;
  uint32_t layerCube = 0;
  CubeSkinTrigger* cubeSkinTrigger = nullptr;
  WaveObject* waveObject = nullptr;
  std::vector<NumberOnFloor*> numberOnFloorArray;
  std::vector<PercentOnFloor*> percentOnFloorArray;
  GameObject* bgLevelBonus = nullptr;
  GameObject* bgPlanePixelHidden = nullptr;
  /// Map lists; the records live in the map library for the whole run.
  std::vector<const CountryBitMap*> bitmap_nonwo;
  std::vector<const CountryBitMap*> bitmap_PixelHidden;
  std::vector<const CountryBitMap*> bitmap_bonus;
  std::vector<const CountryBitMap*> bitmap_remove4LevelBasic;
  std::vector<const CountryBitMap*> bitmap_HinhChuNhatLevelBasic;
  std::vector<Country*> country;
  std::vector<WorldBitMap*> worldBitMapArray;
  Country* currentCountry = nullptr;
  WorldBitMap* currentWorldBitmap = nullptr;
  /// Country looks: 0 not yet won, 1 won.
  std::vector<std::shared_ptr<Material>> m_country;
  /// World overview picture colours: 0 pending, 1 won.
  std::vector<Color> colorWorldCountryBitMap;
  const CountryBitMap* bitmap123 = nullptr;
  const CountryBitMap* _bitmap123 = nullptr;
  /// The scene's cannons by player ID, built from the cannon template: a board places cannon k
  /// on its stand k and plays it as player k.
  std::vector<Player*> listCannon;

  // Board building.
  bool IsClearLevel() const;
  /// Camera offset of the current map, or nullptr when the level has none.
  const CountryBitMap::OffsetCamera* GetOffsetCameraMap() const;
  /// The record this level's board is built from, as chosen by the map set-up; nullptr for
  /// the kinds whose boards are not built from a record.
  const CountryBitMap* LevelMap() const;
  /// The name of that record, else nameCountry (for the trace and the run summary).
  std::string LevelMapName() const;
  void AutoSetPosition4Player();
  void Mathf_Skin(const std::vector<Vector3>& _posArray, float _scale);
  Transform* GetCubeHightest(float _h) const;
  Transform* GetCubeWeightest(float _w) const;
  void ActiveCubeOutline();
  bool IsActubeCubeOutLine(Vector3 posCube, float _distance) const;

  // Cannons, dice and aim.
  /// Player colours by player ID.
  std::vector<Color> colorPlayers;
  /// Cannon body, aiming line and ring materials by player ID.
  std::vector<std::shared_ptr<Material>> m_Turret, m_Trajectory, m_Ring;
  /// The tutorial hand shown while the user drags a throw.
  Transform* Hand = nullptr;
  /// Die face textures by upgrade level per player ID (the design's m_vangDice, m_xanhDice,
  /// m_doDice, m_laDice are diceFaces[0] .. [3]).
  std::array<std::vector<std::shared_ptr<Texture2D>>, 4> diceFaces;
  /// The same-number mode's die faces by number per player ID (m_vangDice_SameNumber .. m_laDice_SameNumber).
  std::array<std::vector<std::shared_ptr<Texture2D>>, 4> diceSameNumber;

  // Shots and the end of a battle.
  std::vector<std::shared_ptr<Material>> m_BulletTrail;
  std::vector<std::shared_ptr<Material>> m_lazer;
  GameObject* finishText = nullptr;
  Text* resultText = nullptr;
  Text* killText = nullptr;
  Animator* killAnim = nullptr;
  Light* spotLight = nullptr;

  /// Turns played in the current level (for the trace).
  int turnCount = 0;
  /// Live shots of the current level (for the trace).
  ShotTally shotTally;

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
  /// How the last level that ended was decided: "bots_dead", "user_dead", "timeout", "picture" or
  /// "developer". It outlasts the battle's clean-up, for the screens that follow.
  const char* lastEndReason() const { return lastEndReason_; }
  /// The map list of a level won or skipped moves on: the next basic bitmap on a basic bitmap
  /// level, else the next pixel-hidden map on a pixel-hidden level.
  void AdvanceMapIndex();
  /// A won battle's map list moves on when the level counts as won, once its bonus is over, so a
  /// game closed during the bonus plays the same board again under the same level number.
  void AdvanceMapIndexOfWonLevel();
  /// A battle level was won and is not counted yet: its after-level screens or its pixel-art
  /// bonus are still to come or under way.
  bool wonLevelAwaitsItsCount() const { return mapIndexOfWonLevelDue_; }
  void Lose_Func();
  /// Launches a shot of player _numberID from muzzle _stt: ordinary shots from the shooter's
  /// colour pool, power shots from the power pool.
  void GenerateBullet(int _numberID, Player* _player, int _stt, Bullet::TypeBullet _typeBullet, int _healthIndex);
  void CheckWin();
  void CheckLose();
  void CheckWinLevelBonus() override;
  int LevelGame() const override;
  const AnimationCurve* CubePopInCurve() const override;
  const AnimationCurve* CubeHitCurve() const override;
  void ClearLevel_WhenFail();
  /// Hands a won ordinary level over to the pixel-art bonus.
  void PixelArt();
  void ShowKillText(Player* _player0, Player* _player1);
  /// Counts the decided level once and traces it (also for a challenge picture shot down).
  void ReportLevelEnd(bool win, const char* reason);
  void CubeBreakEffect(Player* _player);

  /// The cell of cells nearest point on the floor plane, at point's height; point itself when
  /// there are no cells.
  static Vector3 NearestCell(const std::vector<Vector3>& cells, const Vector3& point);

  /// The developer aid of key D: erase the store and reload the scene.
  void Delete();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine C_StartGenerate();
  // The steps of the board start that do not wait.
  /// A bitmap, bonus or hidden-picture board: the camera zooms in and the offset takes the
  /// map's framing.
  void FrameBitmapBoard(CameraControl* camera);
  /// isMap90: the framing turns the board a quarter (x and z of touches exchange).
  void DetectTurnedBoard();
  /// Each cannon to its stand on the map; cannons without a stand are hidden.
  void StandCannons(const CountryBitMap& map);
  /// The least distance from the first cell to another (12 at most); ScaleRatio and
  /// distanceBetweenCube follow it.
  float MeasureCubeSpacing(const std::vector<Vector3>& cells);
  /// The cells in four quarters that pop in from both ends at once.
  void SplitIntoPopInFronts(const std::vector<Vector3>& cells);
  void BuildWalls(const std::vector<Vector3>& cells, float scale);
  void ActivatePlayersFacingTheMiddle();
  void TraceBoardBuilt(const CountryBitMap& map, float scale) const;
  Routine C_GenerateCube(int _list, float _scale, bool _isAnim);
  Routine C_GeneratePixelCube(float _scale, bool _isAnim);
  /// A cube from the pool, appended to listCube under mapObject (nullptr without a pool).
  Cube* TakeBoardCube();
  Routine C_ActiveCubeOutline();
  static bool IsBuildable(const CountryBitMap* map);
  /// bitmap_bonus["BitmapBonusIndex"], or a random bonus map once the index is past the end.
  const CountryBitMap* ChooseBonusMap() const;
  /// Turns a level whose board cannot be built into a basic level on a map that can, and logs why.
  void FallBackToPlayableMap();
  /// The bonus map chosen by the map set-up.
  const CountryBitMap* bonusMap_ = nullptr;
  /// The map played instead when the level's own board cannot be built.
  const CountryBitMap* fallbackMap_ = nullptr;
  /// The world-map indices as the map set-up may use them: on a world-map level an index of a
  /// country bitmap past the end of its world counts that world as cleared. Returns the world index.
  int SettleWorldIndices();
  /// Steps 9 to 11 of the map set-up: which of the country map and the world maps are shown.
  void ShowMapsOfLevel();
  /// The camera, map and record of a country-map or world-map board; false when there is none.
  bool TakeRegionBoard(CameraControl* camera);
  /// The board of the current country, as a record the board start reads like any other.
  CountryBitMap countryBoard_;
  /// The four pop-in fronts of the board start, reused level after level.
  std::vector<Vector3> generateLists_[4];
  Routine C_PHASE_DICE();
  Routine C_PHASE_SHOOT();
  Routine C_WaitFor5s();
  Routine C_Win_Func();
  Routine C_Lose_Func();
  Routine C_CheckWhoWin();
  Routine C_PercentAnimation(PercentOnFloor* _p, Vector3 _pos, float _number, bool _isCrown);
  Routine C_ActiveObject(GameObject* _obj, float _time);
  Routine C_SpotLight(bool _isEnable);
  void HideAim();
  bool levelReported_ = false;
  bool mapIndexOfWonLevelDue_ = false;
  /// Why the level is being decided, for the trace.
  const char* endReason_ = "developer";
  const char* lastEndReason_ = "developer";
  void AutoSetPhaseBooster();
  void PollDeveloperKeys();
};
