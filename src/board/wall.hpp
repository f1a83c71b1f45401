#pragma once
#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

/// One wall piece on the board's outer edge, pooled in PoolWall.
class Wall : public Behaviour {
 public:
  void GenerateWall(Vector3 _position, float _scale);
  /// Back under the wall pool and hidden.
  void Hide();
};
