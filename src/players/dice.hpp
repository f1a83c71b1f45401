#pragma once
#include <array>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/behaviour.hpp"

class CanonDiceGame;
class MeshRenderer;
class Player;
class PlusObject;
class Rigidbody;

/// A physical die thrown by a cannon: it flies under the physics engine, comes to rest, reads
/// the face that points up and tells its player.
class Dice : public Behaviour {
 public:
  /// The value of each face marker, in the order of faceNumbers.
  struct DiceNumberUpgrade {
    std::array<int, 6> numbers{1, 2, 3, 4, 5, 6};
  };

  /// A die still moving this long after its launch is stopped and read where it lies.
  static constexpr float kMaxRollSeconds = 12.0f;
  /// A die this far below the launch floor has left the board and is stopped at once.
  static constexpr float kLostBelowY = -6.0f;

  int faceSameNumber = 0;
  bool isFaceNumber = false;
  /// Spin given at a free throw, per unit of launch speed.
  float torqueSpeed = 1.0f;
  bool isDone = false;
  int ID = 0;
  int FaceNumber = 0;
  PlusObject* plusObject = nullptr;
  Player* player = nullptr;
  /// The thrower's battle, handed over with the thrower.
  CanonDiceGame* CDG = nullptr;
  Rigidbody* rigid = nullptr;
  /// Six face markers (children of the die), one per face.
  std::vector<GameObject*> faceNumbers;
  /// Four colour models, by player ID.
  std::vector<GameObject*> dices;
  LayerMask layerDice = 0;
  DiceNumberUpgrade currentDiceNumberUpgrade;
  /// One face table per upgrade level 0..24.
  std::vector<DiceNumberUpgrade> listDiceNumberUpgrade;

  /// Launches the die from _position: along _velocity with spin, or, with _isJumpToPoint, on a
  /// 60-degree arc that lands on _targetPoint.
  void ActiveDice(int _ID, const Vector3& _position, const Vector3& _velocity, Player* _player, bool _isJumpToPoint,
                  const Vector3& _targetPoint);
  /// The plus object's number, 1 without one.
  int PlusNumber() const;
  void DisableDice();
  void JumpToTargetPoint(const Vector3& point);
  void UpdateFaceNumber();
  /// Index 0..5 of the face marker that points most nearly straight up.
  int UpFaceIndex() const;
  /// Whether the last rest was forced (time limit or off the board) rather than a natural stop.
  bool wasForcedToRest() const { return forcedRest_; }
  /// Game seconds from the launch to the rest of the last throw.
  float restSeconds() const { return restSeconds_; }

  void Update() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  Routine C_CheckDone();
  bool ForcedRestDue() const;
  void Settle(bool forced);
  /// Takes back this die's rest on its marker, if it told the marker it rests there.
  void LeavePlusRest();

  Vector3 fallbackVelocity_{0.0f};
  float launchTime_ = 0.0f;
  float restSeconds_ = 0.0f;
  bool forcedRest_ = false;
  /// This die has told plusObject that it rests there.
  bool restsOnPlus_ = false;
};
