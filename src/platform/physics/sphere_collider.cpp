/*
 * Stores the radius without its sign, then calls SizeChanged().
 */
#include "platform/physics/sphere_collider.hpp"

#include <cmath>

void SphereCollider::SetRadius(float r) {
  radius_ = std::fabs(r);
  SizeChanged();
}
