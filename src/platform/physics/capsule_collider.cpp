/*
 * Stores capsule dimensions without their sign and requests a rebuild after each change.
 */
#include "platform/physics/capsule_collider.hpp"

#include <cmath>

void CapsuleCollider::SetRadius(float r) {
  radius_ = std::fabs(r);
  SizeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  height_ = std::fabs(h);
  SizeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // The axis later indexes the scale vector, so other values are ignored.
  if (axis < 0 || axis > 2) return;
  direction_ = axis;
  SizeChanged();
}
