/*
 * Drops the sign of each size component before requesting a shape rebuild.
 */
#include "platform/physics/box_collider.hpp"

void BoxCollider::SetSize(const Vector3& s) {
  size_ = glm::abs(s);
  SizeChanged();
}
