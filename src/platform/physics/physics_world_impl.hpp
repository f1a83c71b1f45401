#pragma once
// What a PhysicsWorld keeps behind its header: Bullet's world, the tables of adopted colliders
// and bodies, the lists of work waiting for the next sync, the grid and the touching pairs.
// Only physics sources include this.
//
// The components befriend PhysicsWorld alone, so the parts that read their bookkeeping are
// nested in Impl: each holds no state of its own and works on the Impl it is handed.
#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/shape_geometry.hpp"
#include "platform/physics/touching_pairs.hpp"
#include "platform/physics/trigger_grid.hpp"
#include "platform/scene/transform.hpp"

struct PhysicsWorld::Impl {
  struct Adoption;       // world_adoption.hpp: new colliders and bodies join
  struct Removal;        // world_removal.hpp: they leave, at once
  struct ColliderSync;   // collider_sync.hpp: shapes and standalone objects follow Transforms
  struct BodySync;       // body_sync.hpp: bodies follow Transforms, and write dynamic ones back
  struct GridPlacement;  // grid_placement.hpp: the grid path's bounds and trigger pairs
  struct NearPhase;      // near_phase.hpp: which pairs Bullet tests, and what it found
  struct EventDispatch;  // event_dispatch.hpp: trigger and collision messages
  struct Casts;          // world_casts.hpp: Raycast and SphereCast

  enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };
  // Bullet multiplies the two frictions of a contact; the original engine averages them with a
  // default of 0.6. Giving every collider the square root makes contacts slide alike.
  static constexpr float kFriction = 0.7745967f;

  // Bullet calls this for every broadphase pair in the step; trigger pairs get our test.
  class Dispatcher : public btCollisionDispatcher {
   public:
    explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}
    Impl* impl = nullptr;
  };

  // Which broadphase pairs may ever touch (the layer matrix, bodies, statics).
  struct PairFilter : public btOverlapFilterCallback {
    const Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  };

  // A collider a cast may hit, with a lower bound on the distance of the hit (see world_casts.cpp).
  struct Candidate {
    float bound;
    int id;
    Collider* collider;
    uint32_t shape;  // index in candidateShapes; the sort moves only this small record
  };

  const PhysicsWorldSettings& settings;  // the owning world's
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  btEmptyShape emptyShape;

  std::vector<Collider*> colliders;  // by id; nullptr once gone
  std::vector<Rigidbody*> bodies;    // by id
  std::vector<Collider*> dirtyColliders;
  std::vector<Rigidbody*> dirtyBodies;
  std::vector<Rigidbody*> rebuildBodies;
  TouchingPairs pairs;
  std::vector<Collider*> scratchA, scratchB;
  std::vector<Rigidbody*> awake;  // dynamic bodies active when the step began
  // Grid path: every collider's bounds, and its volume as of its last placement (by id).
  const bool useGrid;
  TriggerGrid grid;
  std::vector<ShapeGeometry> shapes;
  std::vector<Candidate> candidates;
  std::vector<ShapeGeometry> candidateShapes;
  Transform* suppressed = nullptr;  // the Transform a write-back is setting
  bool filtersDirty = false;

  explicit Impl(const PhysicsWorldSettings& s);

  /// Adopts waiting components, then syncs every dirty body and collider and rebuilds the
  /// bodies whose shape changed.
  void Sync();
  /// One fixed step: sync, simulate, write back, then the events of the step.
  void Step(float dt);

  // --- object identity -------------------------------------------------------------------

  static Collider* AsCollider(const btCollisionObject* o) {
    return o->getUserIndex() == kColliderObject ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
  }
  static Rigidbody* AsBody(const btCollisionObject* o) {
    return o->getUserIndex() == kBodyObject ? static_cast<Rigidbody*>(o->getUserPointer()) : nullptr;
  }

  bool LayersCollide(int a, int b) const {
    return a >= 0 && a < Physics::kLayerCount &&
           (settings.collisionMasks[static_cast<size_t>(a)] & Physics::LayerBit(b)) != 0;
  }

  // The colliders a collision object stands for: itself, or a body's solid colliders.
  static void CollidersOf(const btCollisionObject* o, std::vector<Collider*>& out) {
    out.clear();
    if (Collider* c = AsCollider(o)) {
      out.push_back(c);
    } else if (Rigidbody* rb = AsBody(o)) {
      out.insert(out.end(), rb->solids_.begin(), rb->solids_.end());
    }
  }

  // Triggers on the grid path never join Bullet's world.
  static bool InBullet(const btCollisionObject* o) { return o->getBroadphaseHandle() != nullptr; }

  // --- volumes and poses -------------------------------------------------------------------

  static const btCollisionObject* FrameOf(const Collider* c) {
    if (c->standalone_) return c->object_.get();
    return c->body_ ? c->body_->body_.get() : nullptr;
  }

  static ShapeGeometry Geometry(const Collider* c, const btTransform& frame) {
    ShapeGeometry g = c->dims_;
    const btMatrix3x3& basis = frame.getBasis();
    glm::mat3 frameAxes;
    for (int col = 0; col < 3; ++col)
      for (int row = 0; row < 3; ++row) frameAxes[col][row] = basis[row][col];
    g.center = FromBt(frame.getOrigin());
    if (c->childIndex_ < 0) {
      g.axes = frameAxes;  // its own object, or the whole shape of its body
    } else {
      g.center += frameAxes * c->framePos_;
      g.axes = frameAxes * glm::mat3_cast(c->frameRot_);
    }
    return g;
  }

  static ShapeGeometry Geometry(const Collider* c) {
    const btCollisionObject* frame = FrameOf(c);
    return frame ? Geometry(c, frame->getWorldTransform()) : c->dims_;
  }

  // World pose of the collider's volume (its Transform moved by the scaled centre).
  static btTransform VolumePose(const Collider* c) { return VolumePose(c, c->transform()->lossyScale()); }
  static btTransform VolumePose(const Collider* c, const Vector3& lossyScale) {
    const Transform* t = c->transform();
    Quaternion r = t->rotation();
    Vector3 p = t->position() + r * (c->center_ * lossyScale);
    return ToBt(p, r);
  }

  static btTransform BodyPose(const Rigidbody* rb) {
    const Transform* t = rb->transform();
    return ToBt(t->position(), t->rotation());
  }

  // --- work for the next sync --------------------------------------------------------------

  void MarkDirty(Collider* c) {
    if (c->dirty_) return;
    c->dirty_ = true;
    dirtyColliders.push_back(c);
  }

  void MarkDirty(Rigidbody* rb) {
    if (rb->dirty_) return;
    rb->dirty_ = true;
    dirtyBodies.push_back(rb);
  }

  void QueueRebuild(Rigidbody* rb) {
    rb->shapeDirty_ = true;
    if (rb->rebuildQueued_) return;
    rb->rebuildQueued_ = true;
    rebuildBodies.push_back(rb);
  }

  template <typename T>
  static void EraseValue(std::vector<T*>& v, T* value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
  }
};
