#pragma once
#include "platform/physics/collider.hpp"

/// A capsule along one local axis: height is end to end (at least twice the radius).
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(Type::Capsule) {}
  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }
  void SetHeight(float h);
  /// Axis of the capsule: 0 x, 1 y, 2 z.
  int direction() const { return direction_; }
  void SetDirection(int axis);
};
