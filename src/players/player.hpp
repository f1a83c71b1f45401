#pragma once
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/scene.hpp"
#include "players/plus_object.hpp"

class Animator;
class CanonDiceGame;
class GameManager;
class Cube;
class Dice;
class LineRenderer;
class MeshRenderer;
class SpriteRenderer;
class TextMesh;
class Trajectory;

/// One cannon around the board: its activation, its dice turn (the user's drag or a bot's own
/// aim), the reading of its dice into shots or a booster, its shoot turn, and its death.
class Player : public Behaviour {
 public:
  enum class TypePlayer { AutoRotateShoot = 0, Dice = 1 };
  /// The layers of a player's enemies.
  struct LayerMaskEnemy {
    LayerMask layerEnemy = 0;
  };

  /// Canvas units of the labels to world units.
  static constexpr float kCanvasUnit = 0.01f;
  /// The most a far cannon's labels grow to read like the user's.
  static constexpr float kMaxLabelGrowth = 1.8f;
  /// Letter size of the shot counter's number, for up to three digits.
  static constexpr float kCounterTextSize = 0.7f;

  /// Dice upgrade level 0..24: chooses the die's face numbers and face texture.
  int OneFaceNumber = 0;
  std::string myName;
  float canonLerpSpeed = 4.0f;
  float PowerRatio = 1.0f;
  TypePlayer typePlayer = TypePlayer::AutoRotateShoot;
  /// The booster the dice of this turn picked up.
  PlusObject::BoosterType currentBoosterType = PlusObject::BoosterType::Empty;
  /// Index in the battle's player list: 0 the user (Yellow), 1 Blue, 2 Red, 3 Green.
  int ID = 0;
  /// This player's slot in the current dice phase; bots choose their target by it.
  int shootIndex = 0;
  /// Shots still to be fired.
  int bulletNumber = 0;
  bool IsBot = false;
  bool IsDoneShoot = false;
  /// The die of this turn is in the air (dragged and bot throws).
  bool IsShootDice = false;
  /// The dice of this turn have settled.
  bool IsDoneDice = false;
  bool isDead = false;
  /// The next throw throws three dice.
  bool isMultiDice = false;
  /// A shoot turn is in progress; the automatic fire pauses while it is set.
  bool isBooster = false;
  bool isFirstTap = false;
  /// Bot: this throw is meant to miss its target.
  bool isMissDice = false;
  bool isFirstMoveUp = false;
  std::vector<std::string> nameArray;
  bool isProtect = false, isShootFocus = false;
  GameObject* ghostModel = nullptr;
  GameObject* humanModel = nullptr;
  GameObject* lazerMuzzle = nullptr;
  GameObject* lazerEndMuzzle = nullptr;
  LineRenderer* lazerRenderer = nullptr;
  /// The user's turret skins; one is shown.
  std::vector<GameObject*> TurretArray;
  /// Holders of the name label and of the shot counter.
  Transform* nameUI = nullptr;
  Transform* bulletnumberUI = nullptr;
  /// Root of the player's labels.
  Transform* UI = nullptr;
  SpriteRenderer* outLine = nullptr;
  /// The figure behind the cannon.
  Transform* stickMan = nullptr;
  /// The cannon body.
  MeshRenderer* canonRend = nullptr;
  PlusObject* targetPlusObject = nullptr;
  /// Muzzles: bullet k of a volley leaves from canon[k]; their parents are the cannon bases.
  std::vector<Transform*> canon;
  Trajectory* trajectory = nullptr;
  std::vector<MeshRenderer*> rings;
  /// One animator per barrel; child 1 of each animator's object is the part that turns.
  std::vector<Animator*> anim;
  /// Cubes this player owns; the cubes keep it.
  std::vector<Cube*> listCube;
  Dice* currentDice = nullptr;
  GameObject* CurrentTurret = nullptr;
  CanonDiceGame* CDG = nullptr;
  bool isTouch = false;
  bool isDrag = false;
  float swipeX = 0.0f;
  Quaternion rotTaget{1, 0, 0, 0};
  std::vector<SpriteRenderer*> frameBulletNumber;
  Transform* CanvasBulletNumber = nullptr;
  Transform* BulletNumberRect = nullptr;
  Transform* NameRect = nullptr;
  TextMesh* bulletNumberText = nullptr;
  TextMesh* nameText = nullptr;
  SpriteRenderer* boostIcon = nullptr;
  LayerMask layerPlane = 0;
  /// The surface touch rays hit.
  LayerMask layerTouchRaycast = 0;
  std::vector<LayerMask> layerCubeArray;
  LayerMask layerCube = 0;
  std::vector<LayerMaskEnemy> listLayerMaskEnemy;
  bool isShootTest = false;

  /// Switches the cannon on for a level as player _ID, facing _lookPosition.
  void ActivePlayer(int _ID, const Vector3& _lookPosition, CanonDiceGame* _CDG);
  /// Starts the throw (Dice) or the shoot turn (AutoRotateShoot); nothing for a dead player.
  virtual void SetTypePlayer(TypePlayer _typePlayer);
  void Type_AutoRotate();
  void Type_Dice();
  void UpdateAutoShoot();
  /// A die of this turn has settled; once all have, the turn's dice are done.
  void DoneDice();
  /// Turns the settled dice into shots, or into the booster they picked up.
  virtual void UpdateDiceNumber();
  void SetNumber(int _n);
  void UpdateOneFaceNumberBot(int _p1Number);
  /// Shows or hides the shot-count label (and hides the booster icon).
  virtual void ActiveNumberText(bool _active);
  /// Where the pointer's ray meets the touch surface (x and z exchanged on a 90-degree board),
  /// or zero when it meets nothing.
  Vector3 TouchRayCast();
  void Dead();
  /// Hands every cube of this player to the killer _ID.
  void ChangeCubeToWinPlayer(int _ID);
  void Refresh();
  void DisablePlayer();
  void StopAction();
  void SetAnimCanon(const std::string& _triggerName);
  void Active_Effect();
  void UpdateTurret(int _number);
  /// Bot: the plus object to aim at this turn (and whether to miss it); none without any.
  PlusObject* AI_GetPlusObject();

  void Awake() override;

 private:
  // The steps of ActivePlayer, in the order it takes them.
  void ResetForLevel(int _ID, CanonDiceGame* _CDG);
  void PickName(const GameManager* gm);
  void ScaleForLevel(const GameManager* gm, bool challenge);
  /// The counter and the name above the cannon, toward the viewer on the far side.
  void PlaceLabels();
  void PickTurret();
  void ResetCounter();
  /// Rings, trajectory, outline, turret and figure in this owner's colour.
  void ApplyOwnerColours();
  void AimBarrelsAt(const Vector3& _lookPosition, bool challenge);
  void FaceLabels(bool challenge);
  /// The counter's frame in the owner's colour, moved aside on the near cannons.
  void DressCounter();
  void ShowBotFigure();

  Routine C_Type_AutoRotate();
  Routine C_Type_Dice();
  Routine C_BotThrow();
  Routine C_ActiveNumberOnFloor(int sum, PlusObject* _plusObject);
  Routine C_Active_Effect();
  void SetCounterText();
  void ShowNameLabel();
  /// Whether every die thrown this turn has come to rest.
  bool AllDiceAtRest() const;

  // Automatic fire, barrels and boosters: defined with the shots (player_fire.cpp,
  // player_booster.cpp).
  Routine C_UpdateAutoShoot();
  Routine C_SetAnimCanon(std::string _triggerName);
  Routine C_Booster_0_Freezing();
  Routine C_Booster_1_Lazer();
  Routine C_Booster_2_Rocket();
  Routine C_Booster_3_Hammer();
  Routine C_Booster_4_Shield();
  Routine C_Booster_5_Bomb();
  Routine C_Booster_6_Dice();
  Routine C_CanonLerpUpdate();
  Routine C_CanonAnimationFunc(int i);
  Routine C_BotCanonAnimationFunc(int i);
  /// One laser ray: a cube hit takes a hit, an enemy cannon dies; _end gets the hit point.
  void LazerHit(const Vector3& _origin, const Vector3& _direction, LayerMask _mask, Vector3* _end);

 public:
  // Automatic fire and barrels.
  /// The Shield booster's template.
  Prefab shield;
  /// One sweep step of barrel _t: the y component of its local rotation moves by frame time x
  /// _direction x _speed and turns back at _minRot / _maxRot (rotTaget follows the barrel).
  void RotateFunc(Transform* _t, int& _direction, float _speed, float _minRot, float _maxRot);
  /// The same step on rotTaget.y alone.
  void RotateFunc(int& _direction, float _speed, float _minRot, float _maxRot);
  void SetSpeedAnimation(float _speed);
  /// The user's turret skin takes the world angles of the cannon body.
  void UpdateRotateTurrret();
  /// Bot: the nearest cube within 14 units of the base's vertical line when it is an enemy's.
  Transform* Bot_IsProtect();
  void LateUpdate() override;
  /// A cannon's name and counter grow with its depth against the user's (at most
  /// kMaxLabelGrowth), so far labels read as large as near ones.
  void UpdateLabelScale();
};
