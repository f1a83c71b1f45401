#pragma once
#include "platform/core/math.hpp"

class Collider;
class GameObject;
class Rigidbody;

/// What a behaviour learns in OnCollisionEnter about a new solid contact.
struct Collision {
  /// The other collider of the contact.
  Collider* collider = nullptr;
  /// The other collider's GameObject.
  GameObject* gameObject = nullptr;
  /// The other collider's body, or nullptr for a static collider.
  Rigidbody* rigidbody = nullptr;
  /// Contact point in world space (the deepest point of the contact).
  Vector3 point{0.0f};
  /// Unit contact normal pointing from the other collider toward this one.
  Vector3 normal{0.0f};
  /// Velocity of the other object relative to this one just before the step (units/s).
  Vector3 relativeVelocity{0.0f};
};

/// One hit of a ray or sphere cast.
struct RaycastHit {
  /// Contact point on the hit collider's surface, world space.
  Vector3 point{0.0f};
  /// Surface normal at the point, facing the caster.
  Vector3 normal{0.0f};
  /// Distance travelled along the cast direction (by the sphere's centre for a sphere cast).
  float distance = 0.0f;
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  /// The hit collider's body, or nullptr for a static collider.
  Rigidbody* rigidbody = nullptr;
};
