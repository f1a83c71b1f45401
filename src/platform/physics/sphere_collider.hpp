#pragma once
#include "platform/physics/collider.hpp"

/// A sphere volume; its world radius is the radius times the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Type::Sphere) {}
  float radius() const { return radius_; }
  void SetRadius(float r);
};
