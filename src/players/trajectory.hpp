#pragma once
#include <array>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/behaviour.hpp"

class CanonDiceGame;
class Dice;
class LineRenderer;
class Player;
class PlusObject;

/// A cannon's throw arc: draws the predicted flight of the die, keeps its launch velocity and
/// launches one die, or three for the triple-dice booster.
class Trajectory : public Behaviour {
 public:
  static constexpr int kPointCount = 40;

  Player* player = nullptr;
  /// Landing marker, placed at the arc's last point.
  Transform* target = nullptr;
  /// The drawn arc.
  LineRenderer* lineRendererArray = nullptr;
  /// Launch velocity of the arc last drawn.
  Vector3 initalVelocity{0.0f};
  float xDistance = 0.0f;
  /// Dice thrown by this player in the current turn.
  std::vector<Dice*> currentListDice;
  /// Layers the bot's landing test looks for.
  LayerMask layerDice = 0;
  /// Ring shown with the tube drawing (may be absent).
  GameObject* ringObject = nullptr;

  /// Draws the arc for _t in 0..1 (clamped): horizontal speed 0..25, vertical 10..30.
  void RenderTrajectory(float _t);
  /// Draws the arc as RenderTrajectory does and sets isLock to whether it lands over the
  /// target (over any plus object when _targetPlusObject is none).
  void RenderTrajectory_AI(float _t, bool& isLock, PlusObject* _targetPlusObject);
  /// Throws along the arc last drawn.
  void Shoot(bool _isMulti);
  /// Throws onto _point on a 60-degree arc.
  void AimShoot(bool _isMulti, const Vector3& _point);
  void ActiveRenderer(bool _isActive);
  /// Hides the dice of this turn and empties the list.
  void DisableDice();

  /// A triple throw is still launching its dice.
  bool isLaunching() const { return launching_; }
  /// The arc's points of the last drawing, in world space.
  const std::array<Vector3, kPointCount>& points() const { return points_; }
  /// Where an arc drawn with _t lands back at launch height, measured flat from the launch
  /// point along the arc's direction (the autopilot aims with it).
  static float FlatRange(float _t);

  void Awake() override;

 private:
  CanonDiceGame* Battle() const;
  Routine C_Multi(bool _isAim, Vector3 _point);
  void ComputeArc(float _t);
  Dice* Launch(bool _isAim, const Vector3& _point);

  std::array<Vector3, kPointCount> points_{};
  bool launching_ = false;
};
