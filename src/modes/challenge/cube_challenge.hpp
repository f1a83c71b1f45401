#pragma once
#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class ChallengeGame;
class MeshRenderer;
class Rigidbody;

/// One small cube of a challenge picture. It stands still (kinematic) until the picture is set
/// falling, breaks with a burst of its colour when a shot touches it, and goes back to the
/// challenge cube pool when it is removed.
class CubeChallenge : public Behaviour {
 public:
  bool isAnimHide = false;
  MeshRenderer* rend = nullptr;
  Rigidbody* rigid = nullptr;
  Color myColor = Color::white();
  /// The challenge it belongs to; handed over when the cube is taken for a picture.
  ChallengeGame* game = nullptr;

  /// Places and shows the cube, standing still, in its colour.
  void Active(Vector3 _pos, Vector3 _scale, Color _color);
  /// Lets the cube fall (nothing while it shrinks away or when hidden).
  void ActivePhysics();
  /// A shot touched it: a burst of its colour, and it leaves the picture.
  void Hide();
  /// Leaves the picture quietly, shrinking away over a second.
  void HideNoneEffect();

 private:
  /// Stops the body and moves the cube under the pool object, out of the picture's list.
  void Retire();
  Routine C_HideNoneEffect();
};
