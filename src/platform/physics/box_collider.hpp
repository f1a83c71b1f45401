#pragma once
#include "platform/physics/collider.hpp"

/// A box volume of the given size (local units, before the object's scale).
class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Type::Box) {}
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& s);
};
