#pragma once
#include <memory>
#include <string>

#include "platform/core/math.hpp"
#include "platform/physics/shape_geometry.hpp"
#include "platform/scene/component.hpp"

class btCollisionObject;
class btCollisionShape;
class Rigidbody;

/// A collision volume on a GameObject: a box, sphere or capsule, solid or a trigger. Its size is
/// scaled by the object's lossy scale, its layer and tag are the object's. A collider without a
/// Rigidbody on its object or an ancestor is static: it follows its Transform when game code
/// moves it, but two static colliders never report anything to each other. Give a moving
/// trigger (a shot, a blast, a sweep) a kinematic Rigidbody so its touches are reported.
/// Hiding the object or disabling the collider drops its contacts without an exit event.
class Collider : public Component {
 public:
  enum class Type { Box, Sphere, Capsule };

  ~Collider() override;
  Collider(const Collider&) = delete;
  Collider& operator=(const Collider&) = delete;

  Type type() const { return type_; }
  bool enabled() const { return enabled_; }
  /// A disabled collider leaves the world at once, its pairs dropped without exit events.
  void SetEnabled(bool enabled);
  /// A trigger reports touches (enter, exit) and has no contact response.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  /// Triggers of one nonzero group never meet each other (no enter, no exit); they still meet
  /// every other collider. For many triggers that have nothing to say to each other, such as a
  /// battle's shots, this also spares the search for their pairs. 0, the default, is no group.
  int triggerGroup() const { return triggerGroup_; }
  void SetTriggerGroup(int group);
  /// Centre of the volume in the object's local space (scaled with the object).
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c);

  int layer() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;
  /// The Rigidbody on this object or the nearest ancestor, or nullptr (static collider).
  Rigidbody* attachedRigidbody() const;
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  /// The volume in world space as of the last sync with its Transform.
  ShapeGeometry worldGeometry() const;

  void OnHierarchyActiveChanged(bool active) override;
  void OnLayerChanged() override;

 protected:
  explicit Collider(Type type);
  /// Subclasses call this after a size change; the shape is rebuilt at the next sync.
  void SizeChanged();

  Vector3 size_{1.0f};    // box
  float radius_ = 0.5f;   // sphere, capsule
  float height_ = 2.0f;   // capsule, end to end
  int direction_ = 1;     // capsule axis: 0 x, 1 y, 2 z

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  Type type_;
  bool enabled_ = true;
  bool isTrigger_ = false;
  Vector3 center_{0.0f};

  // Bookkeeping of the physics world (see physics_world.cpp).
  int id_ = -1;             // index in the world's table once adopted
  bool pending_ = false;    // waiting to be adopted by a world
  bool inWorld_ = false;    // part of the simulation now
  bool dirty_ = false;      // in the world's list of colliders to sync
  bool shapeDirty_ = true;  // size, centre or scale changed since the shape was built
  bool filterDirty_ = false;
  bool watching_ = false;
  bool standalone_ = false;  // in the world as its own object (not part of a body's shape)
  Rigidbody* body_ = nullptr;  // attached body once adopted
  std::unique_ptr<btCollisionObject> object_;  // own object: static colliders and triggers
  std::unique_ptr<btCollisionShape> shape_;
  Vector3 builtScale_{0.0f};
  // Volume relative to the frame it lives in: its own object (identity) or its body.
  Vector3 framePos_{0.0f};
  Quaternion frameRot_{1, 0, 0, 0};
  ShapeGeometry dims_;  // world-sized dimensions; centre and axes unused
  int childIndex_ = -1;  // index in the body's compound shape
  int layerCache_ = 0;
  int triggerGroup_ = 0;
};
