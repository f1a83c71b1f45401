#pragma once
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/behaviour.hpp"

/// The skin sweep: a row of probe points that walks back over the board one cube a frame and
/// gives every cube it passes its tile number inside the 4 x 4 face pictures.
class CubeSkinTrigger : public Behaviour {
 public:
  /// Probe points in a row, children of this object.
  std::vector<Transform*> triggers;
  LayerMask layerCube = 0;

  /// Starts the sweep five cubes ahead of _pos, walking back along _dir.
  void Active(float _scale, Vector3 _pos, Vector3 _dir);

  /// Steps the sweep walks before hiding itself.
  static constexpr int kSteps = 100;

 private:
  Routine C_Sweep(float _scale);
  void RayCastToSetNumber(int _base);
};
