#pragma once
#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;
class Collider;

/// How AddForce and AddTorque act: Force and Acceleration spread over the next step (Force is
/// divided by mass or inertia), Impulse and VelocityChange change the velocity at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// How the simulation finds a dynamic body's contacts. Discrete tests the pose of each step, so
/// a body that moves further than its own size in a step can pass through a thin wall.
/// Continuous also sweeps a sphere inside the body along its path in any step that moves it
/// more than a quarter of its size, and stops it where the sweep first touches something; that
/// sweep searches the body's surroundings, which costs a lot among many close neighbours.
enum class CollisionDetectionMode { Discrete, Continuous };

/// A simulated body. Dynamic bodies are moved by the simulation and write their pose back to
/// the Transform after every step; writing the Transform teleports them. Kinematic bodies follow
/// their Transform. The solid colliders on the object and below it form the body's shape;
/// triggers below it follow it. Velocities are in units/s and radians/s, world space.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;
  Rigidbody(const Rigidbody&) = delete;
  Rigidbody& operator=(const Rigidbody&) = delete;

  float mass() const { return mass_; }
  /// Mass in kilograms (at least 1e-7); inertia follows the shape.
  void SetMass(float m);
  /// Linear drag per second: velocity shrinks by about drag x dt each step (0 = none).
  float drag() const { return drag_; }
  void SetDrag(float d);
  /// Angular drag per second (default 0.05, like the original engine).
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  /// A kinematic body is not simulated: it follows its Transform and pushes dynamic bodies.
  bool isKinematic() const { return isKinematic_; }
  /// Switching to dynamic starts from rest; switching to kinematic stops the body.
  void SetIsKinematic(bool kinematic);
  /// Spin is clamped to this many radians per second after each step (default 7).
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float w);
  /// Discrete by default.
  CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);
  /// World position of the body (its Transform's, until the next step writes it back).
  Vector3 position() const;
  Quaternion rotation() const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  /// A body falls asleep once its speed and spin have stayed below 0.1 for half a second; a
  /// sleeping body has zero velocity until something wakes it.
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnHierarchyActiveChanged(bool active) override;
  void OnLayerChanged() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  float maxAngularVelocity_ = 7.0f;
  CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
  // Velocities held while the body is not in a world (hidden, or no world yet).
  Vector3 heldVelocity_{0.0f};
  Vector3 heldAngularVelocity_{0.0f};
  Vector3 preStepVelocity_{0.0f};

  // Bookkeeping of the physics world (see physics_world.cpp).
  int id_ = -1;
  bool pending_ = false;
  bool inWorld_ = false;
  bool dirty_ = false;
  bool shapeDirty_ = true;
  bool watching_ = false;
  bool rebuildQueued_ = false;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<Collider*> solids_;    // solid colliders making up the shape, in adoption order
  std::vector<Collider*> attached_;  // every collider attached to this body
  int layerCache_ = 0;
};
