#include "platform/physics/physics_world.hpp"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "platform/app/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/touching_pairs.hpp"
#include "platform/physics/trigger_grid.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/game_object.hpp"

// How the world keeps Bullet in step with the scene
// - Components cannot see their GameObject in their constructor, so new colliders and bodies
//   wait in a global queue (in creation order) until a world adopts them at its next sync.
// - Removal is immediate (hiding, disabling, destruction) and never reads a Transform, as a
//   component may be destroyed after its Transform during scene teardown. Addition waits for
//   the next sync, which reads the Transforms.
// - Static colliders and triggers are plain collision objects whose bounds only we update;
//   solid colliders attached to a body form that body's shape (directly, or in a compound).
// - Trigger pairs skip Bullet's narrow phase: broadphase pairs get our exact overlap test.
//   Touching pairs of a step are a sorted list of collider id pairs compared with the previous
//   step's list, which gives enter and exit once per pair without any per-pair allocation.
// - By default triggers stay out of Bullet altogether: every collider's bounds also sit in a
//   grid over the ground (trigger_grid.hpp) that finds the trigger pairs before each step and
//   the candidates of every cast. Bullet then sees only solids, and a flying shot costs a few
//   cell lookups instead of a dynamic-tree search per move. TriggerPairs::Bullet keeps the
//   older path (triggers in Bullet's broadphase) for comparison.

namespace {
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

constexpr float kContactTouch = 0.01f;  // a solid contact closer than this counts as touching
constexpr float kQueryLimit = 1.0e5f;   // casts without a length stop this far away
constexpr float kBoundsMargin = 0.01f;  // grid boxes reach this far past their volumes
// Bullet multiplies the two frictions of a contact; the original engine averages them with a
// default of 0.6. Giving every collider the square root makes contacts slide alike.
constexpr float kFriction = 0.7745967f;

std::vector<Collider*>& PendingColliders() {
  static std::vector<Collider*> list;
  return list;
}
std::vector<Rigidbody*>& PendingBodies() {
  static std::vector<Rigidbody*> list;
  return list;
}

template <typename T>
void EraseValue(std::vector<T*>& v, T* value) {
  v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

// Bullet's damping multiplies velocity by (1 - d)^dt; the original engine's drag divides it by
// (1 + drag * dt) each step. This picks d so both agree at the fixed step.
float DampingForDrag(float drag) {
  if (drag <= 0.0f) return 0.0f;
  float dt = Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 0.02f;
  float perStep = 1.0f / (1.0f + drag * dt);
  return Mathf::Clamp01(1.0f - std::pow(perStep, 1.0f / dt));
}

Vector3 AbsScale(const Transform* t) { return glm::abs(t->lossyScale()); }
}  // namespace

struct PhysicsWorld::Impl {
  // Bullet calls this for every broadphase pair in the step; trigger pairs get our test.
  class Dispatcher : public btCollisionDispatcher {
   public:
    explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}
    Impl* impl = nullptr;
  };

  // Which broadphase pairs may ever touch (the layer matrix, bodies, statics).
  struct PairFilter : public btOverlapFilterCallback {
    const Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      return impl->PairAllowed(static_cast<btCollisionObject*>(p0->m_clientObject),
                               static_cast<btCollisionObject*>(p1->m_clientObject));
    }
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
  Transform* suppressed = nullptr;  // the Transform a write-back is setting
  bool filtersDirty = false;
  bool stepping = false;

  explicit Impl(const PhysicsWorldSettings& s)
      : settings(s), useGrid(s.triggerPairs == PhysicsWorldSettings::TriggerPairs::Grid) {
    dispatcher.impl = this;
    filter.impl = this;
    dispatcher.setNearCallback(&Impl::NearCallback);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(settings.gravity));
    world.getSolverInfo().m_numIterations = 10;
    colliders.reserve(4096);
    bodies.reserve(2048);
    dirtyColliders.reserve(1024);
    dirtyBodies.reserve(1024);
    candidates.reserve(4096);
    candidateShapes.reserve(4096);
    shapes.reserve(4096);
    awake.reserve(256);
  }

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

  bool PairAllowed(const btCollisionObject* o0, const btCollisionObject* o1) const {
    struct Side {
      int layer = 0;
      bool moving = false, dynamic = false, trigger = false, hasShape = true;
      const Rigidbody* rb = nullptr;
    } s[2];
    const btCollisionObject* objs[2] = {o0, o1};
    for (int i = 0; i < 2; ++i) {
      if (Collider* c = AsCollider(objs[i])) {
        s[i].layer = c->layerCache_;
        s[i].moving = c->body_ != nullptr;
        s[i].trigger = c->isTrigger_;
        s[i].rb = c->body_;
      } else if (Rigidbody* rb = AsBody(objs[i])) {
        s[i].layer = rb->layerCache_;
        s[i].moving = true;
        s[i].dynamic = !rb->isKinematic_;
        s[i].hasShape = !rb->solids_.empty();
        s[i].rb = rb;
      } else {
        return false;
      }
    }
    if (!s[0].hasShape || !s[1].hasShape) return false;
    if (s[0].rb && s[0].rb == s[1].rb) return false;  // parts of one body never meet
    if (!s[0].moving && !s[1].moving) return false;   // static against static never reports
    bool triggerPair = s[0].trigger || s[1].trigger;
    if (!triggerPair && !s[0].dynamic && !s[1].dynamic) return false;
    return LayersCollide(s[0].layer, s[1].layer);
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

  // --- the grid path ---------------------------------------------------------------------------

  static TriggerGrid::Box BoundsOf(const ShapeGeometry& g) {
    Vector3 half(0.0f);
    switch (g.kind) {
      case ShapeGeometry::Kind::Box:
        for (int k = 0; k < 3; ++k) half += glm::abs(g.axes[k]) * g.halfExtents[k];
        break;
      case ShapeGeometry::Kind::Sphere:
        half = Vector3(g.radius);
        break;
      case ShapeGeometry::Kind::Capsule:
        half = glm::abs(g.axes[g.axis]) * g.halfSegment + Vector3(g.radius);
        break;
    }
    // A little wider than the volume: a box that only grazes another must still reach the
    // exact test, whatever the rounding of these sums.
    half += Vector3(kBoundsMargin);
    return {g.center - half, g.center + half};
  }

  // Puts the collider's current volume in the grid (the grid path only).
  void Place(Collider* c) {
    if (!useGrid) return;
    const btCollisionObject* frame = FrameOf(c);
    PlaceVolume(c, frame ? Geometry(c, frame->getWorldTransform()) : c->dims_);
  }
  // The same, for a standalone collider whose object was just given this pose.
  void Place(Collider* c, const btTransform& pose) {
    if (useGrid) PlaceVolume(c, Geometry(c, pose));
  }
  void PlaceVolume(Collider* c, const ShapeGeometry& geometry) {
    const size_t id = static_cast<size_t>(c->id_);
    if (id >= shapes.size()) shapes.resize(std::max(id + 1, shapes.size() * 2));
    shapes[id] = geometry;
    TriggerGrid::Filter f;
    f.moving = c->body_ != nullptr;
    f.trigger = c->isTrigger_;
    f.layerBit = Physics::LayerBit(c->layerCache_);
    f.collidesWith = c->layerCache_ >= 0 && c->layerCache_ < Physics::kLayerCount
                         ? settings.collisionMasks[static_cast<size_t>(c->layerCache_)]
                         : 0u;
    grid.Place(c->id_, BoundsOf(shapes[id]), f);
  }
  void PlaceSolids(Rigidbody* rb) {
    if (useGrid)
      for (Collider* c : rb->solids_) Place(c);
  }
  void Unplace(Collider* c) {
    if (useGrid) grid.Remove(c->id_);
  }

  // Every touching pair with a trigger in it, from the grid, on the poses before the step (as
  // Bullet's near phase would see them).
  void FindTriggerPairs() {
    grid.ForEachPair([this](int a, int b) {
      const Collider* ca = colliders[static_cast<size_t>(a)];
      const Collider* cb = colliders[static_cast<size_t>(b)];
      if (ca->body_ && ca->body_ == cb->body_) return;  // parts of one body never meet
      if (a > b) std::swap(a, b);
      if (ShapeTests::Overlap(shapes[static_cast<size_t>(a)], shapes[static_cast<size_t>(b)]))
        pairs.AddTrigger(a, b);
    });
  }

  // --- the near phase ----------------------------------------------------------------------

  static bool IsTriggerObject(const btCollisionObject* o) {
    Collider* c = AsCollider(o);
    return c && c->isTrigger_;
  }

  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (IsTriggerObject(o0) || IsTriggerObject(o1)) {
      static_cast<Dispatcher&>(d).impl->TestTriggerPair(o0, o1);
      return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, d, info);
  }

  void TestTriggerPair(const btCollisionObject* o0, const btCollisionObject* o1) {
    CollidersOf(o0, scratchA);
    CollidersOf(o1, scratchB);
    for (Collider* a : scratchA) {
      for (Collider* b : scratchB) {
        if (!a->isTrigger_ && !b->isTrigger_) continue;
        if (!LayersCollide(a->layerCache_, b->layerCache_)) continue;
        if (ShapeTests::Overlap(Geometry(a, o0->getWorldTransform()), Geometry(b, o1->getWorldTransform())))
          pairs.AddTrigger(a->id_, b->id_);
      }
    }
  }

  // --- adoption and removal ----------------------------------------------------------------

  void Watch(Transform* t, bool& watching) {
    if (!watching) t->SetWatched(true);
    watching = true;
    (void)t->position();  // a clean pose makes the next change report
  }

  void AdoptBody(Rigidbody* rb) {
    rb->pending_ = false;
    rb->id_ = static_cast<int>(bodies.size());
    bodies.push_back(rb);
    rb->layerCache_ = rb->gameObject()->layer();
    Watch(rb->transform(), rb->watching_);
    btRigidBody::btRigidBodyConstructionInfo ci(rb->mass_, nullptr, &emptyShape, btVector3(1, 1, 1));
    rb->body_ = std::make_unique<btRigidBody>(ci);
    rb->body_->setUserPointer(rb);
    rb->body_->setUserIndex(kBodyObject);
    rb->body_->setLinearVelocity(ToBt(rb->heldVelocity_));
    rb->body_->setAngularVelocity(ToBt(rb->heldAngularVelocity_));
    rb->heldVelocity_ = rb->heldAngularVelocity_ = Vector3(0.0f);
    ApplySettings(rb);
    // Colliders adopted before this body (below it, or on its object) now belong to it.
    std::vector<Collider*> below;
    rb->gameObject()->GetComponentsInChildren<Collider>(below, true);
    for (Collider* c : below) {
      if (c->id_ < 0 || c->body_ == rb) continue;
      if (c->gameObject()->GetComponentInParent<Rigidbody>() != rb) continue;
      RemoveCollider(c);
      if (c->body_) EraseValue(c->body_->attached_, c);
      c->body_ = rb;
      rb->attached_.push_back(c);
      MarkDirty(c);
    }
    QueueRebuild(rb);
  }

  void AdoptCollider(Collider* c) {
    c->pending_ = false;
    c->id_ = static_cast<int>(colliders.size());
    colliders.push_back(c);
    c->layerCache_ = c->gameObject()->layer();
    Watch(c->transform(), c->watching_);
    c->body_ = c->gameObject()->GetComponentInParent<Rigidbody>();
    if (c->body_ && c->body_->id_ < 0) c->body_ = nullptr;  // a body being torn down
    if (c->body_) c->body_->attached_.push_back(c);
    c->shapeDirty_ = true;
    MarkDirty(c);
  }

  void AdoptPending() {
    auto& pb = PendingBodies();
    auto& pc = PendingColliders();
    if (pb.empty() && pc.empty()) return;
    // Bodies first: the colliders adopted next look for the body above them.
    std::vector<Rigidbody*> bodyBatch;
    bodyBatch.swap(pb);
    for (Rigidbody* rb : bodyBatch) {
      if (rb->gameObject()) AdoptBody(rb);
      else pb.push_back(rb);
    }
    std::vector<Collider*> batch;
    batch.swap(pc);
    for (Collider* c : batch) {
      if (c->gameObject()) AdoptCollider(c);
      else pc.push_back(c);
    }
  }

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

  void RemoveBodyFromWorld(Rigidbody* rb) {
    if (!rb->inWorld_) return;
    world.removeRigidBody(rb->body_.get());
    for (Collider* c : rb->solids_) Unplace(c);
    rb->inWorld_ = false;
  }

  // Triggers on the grid path never join Bullet's world.
  static bool InBullet(const btCollisionObject* o) { return o->getBroadphaseHandle() != nullptr; }

  // Takes the collider out of the simulation at once, reading no Transform.
  void RemoveCollider(Collider* c) {
    if (!c->inWorld_) return;
    pairs.Purge(c->id_, colliders.size());
    Unplace(c);
    if (!c->standalone_ && c->body_) {
      Rigidbody* rb = c->body_;
      EraseValue(rb->solids_, c);
      RemoveBodyFromWorld(rb);  // its shape refers to this collider's shape
      QueueRebuild(rb);
    } else if (c->object_ && InBullet(c->object_.get())) {
      world.removeCollisionObject(c->object_.get());
    }
    c->inWorld_ = false;
  }

  void RemoveBody(Rigidbody* rb) {
    for (Collider* c : rb->solids_) pairs.Purge(c->id_, colliders.size());
    RemoveBodyFromWorld(rb);
    if (rb->body_) {
      rb->body_->setLinearVelocity(btVector3(0, 0, 0));
      rb->body_->setAngularVelocity(btVector3(0, 0, 0));
      rb->body_->clearForces();
    }
  }

  void ForgetCollider(Collider* c) {
    RemoveCollider(c);
    if (c->dirty_) EraseValue(dirtyColliders, c);
    if (c->body_) {
      EraseValue(c->body_->attached_, c);
      EraseValue(c->body_->solids_, c);
    }
    colliders[c->id_] = nullptr;
    ResetCollider(c);
  }

  void ForgetBody(Rigidbody* rb) {
    RemoveBody(rb);
    if (rb->dirty_) EraseValue(dirtyBodies, rb);
    // Its colliders become static; they are re-placed at the next sync if still alive.
    for (Collider* c : rb->attached_) {
      RemoveCollider(c);
      c->body_ = nullptr;
      if (!c->dirty_) {
        c->dirty_ = true;
        dirtyColliders.push_back(c);
      }
    }
    if (rb->rebuildQueued_) EraseValue(rebuildBodies, rb);  // after the loop, which queues it again
    rb->attached_.clear();
    rb->solids_.clear();
    bodies[rb->id_] = nullptr;
    ResetBody(rb);
  }

  static void ResetCollider(Collider* c) {
    c->id_ = -1;
    c->inWorld_ = false;
    c->dirty_ = false;
    c->body_ = nullptr;
    c->object_.reset();
    c->shape_.reset();
    c->shapeDirty_ = true;
    c->builtScale_ = Vector3(0.0f);
  }

  static void ResetBody(Rigidbody* rb) {
    rb->id_ = -1;
    rb->inWorld_ = false;
    rb->dirty_ = false;
    rb->shapeDirty_ = true;
    rb->rebuildQueued_ = false;
    rb->body_.reset();
    rb->compound_.reset();
    rb->solids_.clear();
    rb->attached_.clear();
  }

  // Removes every Bullet object and forgets every component, keeping them alive.
  void DetachAll(bool requeue) {
    pairs.ForgetPrevious();
    for (Collider* c : colliders)
      if (c) RemoveCollider(c);
    for (Rigidbody* rb : bodies)
      if (rb) RemoveBodyFromWorld(rb);
    for (Rigidbody* rb : bodies)
      if (rb) {
        ResetBody(rb);
        if (requeue) {
          rb->pending_ = true;
          PendingBodies().push_back(rb);
        }
      }
    for (Collider* c : colliders)
      if (c) {
        ResetCollider(c);
        if (requeue) {
          c->pending_ = true;
          PendingColliders().push_back(c);
        }
      }
    colliders.clear();
    bodies.clear();
    grid.Clear();
    dirtyColliders.clear();
    dirtyBodies.clear();
    rebuildBodies.clear();
    pairs.Clear();  // ids start again from 0
  }

  // --- shapes and poses --------------------------------------------------------------------

  void BuildShape(Collider* c) {
    Vector3 s = AbsScale(c->transform());
    ShapeGeometry d;
    std::unique_ptr<btCollisionShape> shape;
    switch (c->type_) {
      case Collider::Type::Box: {
        Vector3 he = glm::max(c->size_ * s * 0.5f, Vector3(1e-4f));
        d.kind = ShapeGeometry::Kind::Box;
        d.halfExtents = he;
        auto box = std::make_unique<btBoxShape>(ToBt(he));
        box->setMargin(std::min(0.04f, 0.25f * std::min({he.x, he.y, he.z})));
        shape = std::move(box);
        break;
      }
      case Collider::Type::Sphere: {
        float r = std::max(c->radius_ * std::max({s.x, s.y, s.z}), 1e-4f);
        d.kind = ShapeGeometry::Kind::Sphere;
        d.radius = r;
        shape = std::make_unique<btSphereShape>(r);
        break;
      }
      case Collider::Type::Capsule: {
        int axis = c->direction_;
        float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        float r = std::max(c->radius_ * across, 1e-4f);
        float half = std::max(0.0f, 0.5f * c->height_ * s[axis] - r);
        d.kind = ShapeGeometry::Kind::Capsule;
        d.radius = r;
        d.halfSegment = half;
        d.axis = axis;
        if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, 2.0f * half);
        else if (axis == 2) shape = std::make_unique<btCapsuleShapeZ>(r, 2.0f * half);
        else shape = std::make_unique<btCapsuleShape>(r, 2.0f * half);
        break;
      }
    }
    // A standalone object in the world must never point at a deleted shape.
    if (c->object_) {
      c->object_->setCollisionShape(shape.get());
      if (c->object_->getBroadphaseHandle())
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(c->object_->getBroadphaseHandle(), &dispatcher);
    }
    c->shape_ = std::move(shape);
    c->dims_ = d;
    c->builtScale_ = s;
    c->shapeDirty_ = false;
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

  void AddStandalone(Collider* c) {
    if (!c->object_) {
      c->object_ = std::make_unique<btCollisionObject>();
      c->object_->setUserPointer(c);
      c->object_->setUserIndex(kColliderObject);
    }
    c->object_->setCollisionShape(c->shape_.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c->object_->setCollisionFlags(flags);
    c->object_->setFriction(kFriction);
    c->object_->setWorldTransform(VolumePose(c));
    c->object_->setInterpolationWorldTransform(c->object_->getWorldTransform());
    if (useGrid && c->isTrigger_) return;
    world.addCollisionObject(c->object_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c->object_->forceActivationState(ISLAND_SLEEPING);  // we update its bounds ourselves
  }

  void SyncCollider(Collider* c) {
    c->dirty_ = false;
    if (c->id_ < 0 || !c->isActiveAndEnabled()) return;
    Transform* t = c->transform();
    const Vector3 lossyScale = t->lossyScale();  // read once: every shot comes here every frame
    if (glm::abs(lossyScale) != c->builtScale_) c->shapeDirty_ = true;
    bool solidPart = c->body_ && !c->isTrigger_;
    if (solidPart) {
      Rigidbody* rb = c->body_;
      if (!c->inWorld_ || c->shapeDirty_ || c->filterDirty_) {
        RemoveBodyFromWorld(rb);
        if (c->shapeDirty_ || !c->shape_) BuildShape(c);
        if (!c->inWorld_) {
          c->standalone_ = false;
          rb->solids_.insert(std::upper_bound(rb->solids_.begin(), rb->solids_.end(), c,
                                              [](const Collider* x, const Collider* y) { return x->id_ < y->id_; }),
                             c);
          c->inWorld_ = true;
        }
        c->filterDirty_ = false;
        QueueRebuild(rb);
      } else if (rb->compound_ && c->childIndex_ >= 0 && rb->inWorld_) {
        btTransform rel = BodyPose(rb).inverse() * VolumePose(c);
        c->framePos_ = FromBt(rel.getOrigin());
        c->frameRot_ = FromBt(rel.getRotation());
        rb->compound_->updateChildTransform(c->childIndex_, rel, true);
        world.updateSingleAabb(rb->body_.get());
        Place(c);
      }
      (void)t->position();
      return;
    }
    if (c->shapeDirty_ || !c->shape_) BuildShape(c);
    c->framePos_ = Vector3(0.0f);
    c->frameRot_ = Quat::identity;
    c->childIndex_ = -1;
    if (!c->inWorld_) {
      c->standalone_ = true;
      AddStandalone(c);
      c->inWorld_ = true;
      c->filterDirty_ = false;
      Place(c);
      return;
    }
    const btTransform pose = VolumePose(c, lossyScale);
    c->object_->setWorldTransform(pose);
    // Only Bullet reads the interpolated pose; a trigger kept in the grid alone gets it again
    // from AddStandalone should it ever join Bullet's world.
    if (InBullet(c->object_.get())) c->object_->setInterpolationWorldTransform(pose);
    Place(c, pose);
    if (!InBullet(c->object_.get())) {
      c->filterDirty_ = false;  // the grid path reads layers when it pairs
      return;
    }
    if (c->filterDirty_) {
      c->filterDirty_ = false;
      world.refreshBroadphaseProxy(c->object_.get());
    }
    world.updateSingleAabb(c->object_.get());
  }

  void ApplySettings(Rigidbody* rb) {
    btRigidBody* b = rb->body_.get();
    if (!b) return;
    b->setDamping(DampingForDrag(rb->drag_), DampingForDrag(rb->angularDrag_));
    b->setSleepingThresholds(0.1f, 0.1f);
    int flags = b->getFlags();
    if (rb->useGravity_) {
      b->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
      b->setGravity(ToBt(settings.gravity));
    } else {
      b->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
      b->setGravity(btVector3(0, 0, 0));
    }
  }

  void RebuildBody(Rigidbody* rb) {
    btRigidBody* b = rb->body_.get();
    RemoveBodyFromWorld(rb);
    btTransform pose = BodyPose(rb);
    btCollisionShape* shape = &emptyShape;
    rb->compound_.reset();
    for (Collider* c : rb->solids_)
      if (c->shapeDirty_ || !c->shape_) BuildShape(c);
    if (rb->solids_.size() == 1 && rb->solids_[0]->gameObject() == rb->gameObject() &&
        rb->solids_[0]->center_ == Vector3(0.0f)) {
      Collider* c = rb->solids_[0];
      c->framePos_ = Vector3(0.0f);
      c->frameRot_ = Quat::identity;
      c->childIndex_ = -1;
      shape = c->shape_.get();
    } else if (!rb->solids_.empty()) {
      rb->compound_ = std::make_unique<btCompoundShape>(false, static_cast<int>(rb->solids_.size()));
      btTransform inv = pose.inverse();
      for (size_t i = 0; i < rb->solids_.size(); ++i) {
        Collider* c = rb->solids_[i];
        btTransform rel = inv * VolumePose(c);
        c->framePos_ = FromBt(rel.getOrigin());
        c->frameRot_ = FromBt(rel.getRotation());
        c->childIndex_ = static_cast<int>(i);
        rb->compound_->addChildShape(rel, c->shape_.get());
      }
      shape = rb->compound_.get();
    }
    b->setCollisionShape(shape);
    b->setFriction(kFriction);
    btVector3 inertia(0, 0, 0);
    int flags = b->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb->isKinematic_) {
      b->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      b->setMassProps(0.0f, inertia);
    } else {
      b->setCollisionFlags(flags);
      if (shape != &emptyShape) shape->calculateLocalInertia(rb->mass_, inertia);
      else inertia = btVector3(1, 1, 1) * (rb->mass_ / 6.0f);
      b->setMassProps(rb->mass_, inertia);
    }
    // A continuous body sweeps once it moves more than a quarter of its size in a step.
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 extent = hi - lo;
    float halfMin = 0.5f * extent[extent.minAxis()];
    if (rb->collisionDetectionMode_ == CollisionDetectionMode::Continuous && !rb->isKinematic_ &&
        shape != &emptyShape && halfMin > 0.0f) {
      b->setCcdMotionThreshold(halfMin * 0.5f);
      b->setCcdSweptSphereRadius(halfMin * 0.8f);
    } else {
      b->setCcdMotionThreshold(0.0f);
    }
    b->setWorldTransform(pose);
    b->setInterpolationWorldTransform(pose);
    b->updateInertiaTensor();
    ApplySettings(rb);
    rb->shapeDirty_ = false;
    // A kinematic body without solid colliders (a shot: a trigger that follows its Transform)
    // has nothing to simulate; keeping it out of the broadphase halves the cost of moving it.
    if (rb->isKinematic_ && rb->solids_.empty()) return;
    world.addRigidBody(b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (rb->isKinematic_) b->forceActivationState(DISABLE_DEACTIVATION);
    else if (b->getActivationState() == DISABLE_DEACTIVATION) b->forceActivationState(ACTIVE_TAG);
    if (!rb->isKinematic_) b->activate(true);
    rb->inWorld_ = true;
    rb->shapeDirty_ = false;
    PlaceSolids(rb);
  }

  void SyncBody(Rigidbody* rb) {
    rb->dirty_ = false;
    if (rb->id_ < 0 || !rb->gameObject()->activeInHierarchy()) return;
    Transform* t = rb->transform();
    if (!rb->inWorld_) {  // joins at its queued rebuild, or has nothing in the world
      (void)t->position();
      return;
    }
    btTransform pose = BodyPose(rb);
    btRigidBody* b = rb->body_.get();
    b->setWorldTransform(pose);
    b->setInterpolationWorldTransform(pose);
    b->updateInertiaTensor();
    if (!rb->isKinematic_) b->activate(true);
    world.updateSingleAabb(b);
    PlaceSolids(rb);
  }

  void Sync() {
    AdoptPending();
    if (filtersDirty) {
      filtersDirty = false;
      for (Collider* c : colliders)
        if (c && c->inWorld_ && c->object_ && c->standalone_ && InBullet(c->object_.get()))
          world.refreshBroadphaseProxy(c->object_.get());
      for (Rigidbody* rb : bodies)
        if (rb && rb->inWorld_) world.refreshBroadphaseProxy(rb->body_.get());
      if (useGrid)  // the grid keeps each collider's mask
        for (Collider* c : colliders)
          if (c && c->inWorld_ && grid.Contains(c->id_)) Place(c);
    }
    // Index loops: syncing may queue more work (a collider whose body must be rebuilt).
    for (size_t i = 0; i < dirtyBodies.size(); ++i) SyncBody(dirtyBodies[i]);
    dirtyBodies.clear();
    for (size_t i = 0; i < dirtyColliders.size(); ++i) SyncCollider(dirtyColliders[i]);
    dirtyColliders.clear();
    for (size_t i = 0; i < rebuildBodies.size(); ++i) {
      Rigidbody* rb = rebuildBodies[i];
      rb->rebuildQueued_ = false;
      if (rb->id_ >= 0 && rb->gameObject()->activeInHierarchy()) RebuildBody(rb);
    }
    rebuildBodies.clear();
  }

  // --- stepping and events -------------------------------------------------------------------

  void WriteBack() {
    // A body that fell asleep in this step moved in it too; the grid must see where it rests.
    for (Rigidbody* rb : awake)
      if (rb->inWorld_ && !rb->body_->isActive()) PlaceSolids(rb);
    auto& list = world.getNonStaticRigidBodies();
    for (int i = 0; i < list.size(); ++i) {
      btRigidBody* b = list[i];
      Rigidbody* rb = AsBody(b);
      if (!rb || rb->isKinematic_ || !b->isActive()) continue;
      btVector3 w = b->getAngularVelocity();
      float maxW = rb->maxAngularVelocity_;
      if (w.length2() > maxW * maxW) b->setAngularVelocity(w * (maxW / w.length()));
      const btTransform& pose = b->getWorldTransform();
      Transform* t = rb->transform();
      suppressed = t;
      t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
      suppressed = nullptr;
      (void)t->position();
      world.updateSingleAabb(b);  // queries between steps see the new pose
      PlaceSolids(rb);
    }
  }

  Collider* ColliderOfContact(const btCollisionObject* o, int childIndex) const {
    if (Collider* c = AsCollider(o)) return c;
    Rigidbody* rb = AsBody(o);
    if (!rb || rb->solids_.empty()) return nullptr;
    if (rb->compound_ && childIndex >= 0 && childIndex < static_cast<int>(rb->solids_.size()))
      return rb->solids_[childIndex];
    return rb->solids_[0];
  }

  void CollectContacts() {
    pairs.BeginContacts();
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      int np = m->getNumContacts();
      if (np == 0) continue;
      int deepest = 0;
      for (int k = 1; k < np; ++k)
        if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
      const btManifoldPoint& pt = m->getContactPoint(deepest);
      Collider* c0 = ColliderOfContact(m->getBody0(), pt.m_index0);
      Collider* c1 = ColliderOfContact(m->getBody1(), pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      uint64_t key = PairKey(c0->id_, c1->id_);
      bool touching = pt.getDistance() <= kContactTouch ||
                      pairs.WasInContact(key);
      if (!touching) continue;
      Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      Vector3 normal = FromBt(pt.m_normalWorldOnB);  // from body 1 toward body 0
      if (c0->id_ > c1->id_) normal = -normal;
      pairs.AddContact(key, point, normal);
    }
    pairs.FinishContacts();
  }

  Collider* Live(int id) const {
    if (id < 0 || id >= static_cast<int>(colliders.size())) return nullptr;
    Collider* c = colliders[id];
    return c && c->inWorld_ && EnabledAndActive(*c, c->enabled_) ? c : nullptr;
  }


  template <typename Fn>
  static void ForEachBehaviour(Collider* self, Fn&& fn) {
    GameObject* own = self->gameObject();
    GameObject* bodyObject = self->body_ ? self->body_->gameObject() : nullptr;
    GameObject* targets[2] = {own, bodyObject != own ? bodyObject : nullptr};
    for (GameObject* go : targets) {
      if (!go) continue;
      const auto& comps = go->components();
      for (size_t i = 0; i < comps.size(); ++i) {
        Component* comp = comps[i].get();
        if (comp->role() != Component::Role::Behaviour) continue;
        Behaviour* b = static_cast<Behaviour*>(comp);
        if (EnabledAndActive(*b, b->enabled())) fn(b);
      }
    }
  }

  static Vector3 PreStepVelocity(const Collider* c) {
    return c->body_ && !c->body_->isKinematic_ ? c->body_->preStepVelocity_ : Vector3(0.0f);
  }

  void Dispatch() {
    using Event = TouchingPairs::Event;
    std::vector<Event>& events = pairs.events();
    for (size_t i = 0; i < events.size(); ++i) {
      const Event e = events[i];
      for (int side = 0; side < 2; ++side) {
        // Re-checked before each side: a handler may have hidden either object.
        Collider* a = Live(e.a);
        Collider* b = Live(e.b);
        if (!a || !b) break;
        Collider* self = side == 0 ? a : b;
        Collider* other = side == 0 ? b : a;
        switch (e.kind) {
          case Event::TriggerEnter:
            ForEachBehaviour(self, [other](Behaviour* bh) { bh->OnTriggerEnter(other); });
            break;
          case Event::TriggerExit:
            ForEachBehaviour(self, [other](Behaviour* bh) { bh->OnTriggerExit(other); });
            break;
          case Event::CollisionEnter: {
            Collision col;
            col.collider = other;
            col.gameObject = other->gameObject();
            col.rigidbody = other->body_;
            col.point = e.point;
            col.normal = side == 0 ? e.normal : -e.normal;
            col.relativeVelocity = PreStepVelocity(other) - PreStepVelocity(self);
            ForEachBehaviour(self, [&col](Behaviour* bh) { bh->OnCollisionEnter(col); });
            break;
          }
        }
      }
    }
    events.clear();
  }

  void Step(float dt) {
    Sync();
    pairs.FlushPurges(colliders.size());
    auto& list = world.getNonStaticRigidBodies();
    awake.clear();
    for (int i = 0; i < list.size(); ++i)
      if (Rigidbody* rb = AsBody(list[i])) {
        rb->preStepVelocity_ = FromBt(list[i]->getLinearVelocity());
        if (useGrid && !rb->isKinematic_ && list[i]->isActive()) awake.push_back(rb);
      }
    pairs.BeginTriggers();
    if (useGrid) FindTriggerPairs();
    stepping = true;
    world.stepSimulation(dt, 0, dt);
    stepping = false;
    WriteBack();
    CollectContacts();
    pairs.BuildEvents(colliders.size());
    Dispatch();
  }

  // --- queries -------------------------------------------------------------------------------

  // Casts gather candidates with a cheap lower bound on their distance (the ray against each
  // collider's bounding sphere), then run the exact test nearest first and stop once no
  // remaining candidate can beat the best hit: a wide sphere over the board touches hundreds.
  struct Candidate {
    float bound;
    int id;
    Collider* collider;
    uint32_t shape;  // index in candidateShapes; the sort moves only this small record
  };
  std::vector<Candidate> candidates;
  std::vector<ShapeGeometry> candidateShapes;

  struct QueryCallback : public btBroadphaseRayCallback {
    Impl* impl = nullptr;
    Vector3 origin{0.0f}, direction{0.0f};
    float radius = 0.0f, maxDistance = 0.0f;
    LayerMask mask = 0;
    bool hitTriggers = true;

    // Keeps the collider as a candidate when its layer and kind pass and its bounding sphere
    // lies within reach of the cast.
    void Consider(Collider* c, const ShapeGeometry& g) const {
      if (!(mask & Physics::LayerBit(c->layerCache_))) return;
      if (c->isTrigger_ && !hitTriggers) return;
      float reach = radius + BoundingRadius(g);
      Vector3 m = origin - g.center;
      float b = glm::dot(m, direction);
      float cc = glm::dot(m, m) - reach * reach;
      float bound = 0.0f;
      if (cc > 0.0f) {
        float disc = b * b - cc;
        if (b > 0.0f || disc < 0.0f) return;  // the bounding sphere is missed
        bound = -b - std::sqrt(disc);
      }
      if (bound > maxDistance) return;
      impl->candidates.push_back({bound, c->id_, c, static_cast<uint32_t>(impl->candidateShapes.size())});
      impl->candidateShapes.push_back(g);
    }

    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      CollidersOf(o, impl->scratchA);
      for (Collider* c : impl->scratchA) Consider(c, Geometry(c, o->getWorldTransform()));
      return true;
    }
  };

  static float BoundingRadius(const ShapeGeometry& g) {
    switch (g.kind) {
      case ShapeGeometry::Kind::Box:
        return glm::length(g.halfExtents);
      case ShapeGeometry::Kind::Sphere:
        return g.radius;
      case ShapeGeometry::Kind::Capsule:
        return g.radius + g.halfSegment;
    }
    return 0.0f;
  }

  std::optional<RaycastHit> Cast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                 LayerMask mask, bool hitTriggers) {
    Sync();
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance >= 0.0f) || mask == 0) return std::nullopt;
    QueryCallback cb;
    cb.impl = this;
    cb.origin = origin;
    cb.direction = direction / len;
    cb.radius = std::max(radius, 0.0f);
    cb.maxDistance = std::min(maxDistance, kQueryLimit);
    cb.mask = mask;
    cb.hitTriggers = hitTriggers;
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + cb.direction * cb.maxDistance);
    btVector3 dir = (to - from);
    dir.normalize();
    for (int k = 0; k < 3; ++k) cb.m_rayDirectionInverse[k] = dir[k] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[k];
    cb.m_signs[0] = cb.m_rayDirectionInverse[0] < 0.0f;
    cb.m_signs[1] = cb.m_rayDirectionInverse[1] < 0.0f;
    cb.m_signs[2] = cb.m_rayDirectionInverse[2] < 0.0f;
    cb.m_lambda_max = dir.dot(to - from);
    btVector3 grow(cb.radius, cb.radius, cb.radius);
    candidates.clear();
    candidateShapes.clear();
    if (useGrid) {
      grid.ForEachAlongSegment(origin, origin + cb.direction * cb.maxDistance, cb.radius, mask, [&](int id) {
        cb.Consider(colliders[static_cast<size_t>(id)], shapes[static_cast<size_t>(id)]);
      });
    } else {
      broadphase.rayTest(from, to, cb, -grow, grow);
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
      return a.bound < b.bound || (a.bound == b.bound && a.id < b.id);
    });
    std::optional<RaycastHit> best;
    int bestId = -1;
    for (const Candidate& k : candidates) {
      float limit = best ? best->distance : cb.maxDistance;
      if (k.bound > limit) break;
      ShapeCastHit h;
      if (!ShapeTests::Cast(candidateShapes[k.shape], cb.origin, cb.direction, cb.radius, limit, h))
        continue;
      if (best && (h.distance > best->distance || (h.distance == best->distance && k.id > bestId))) continue;
      bestId = k.id;
      best = RaycastHit{h.point, h.normal, h.distance, k.collider, k.collider->gameObject(), k.collider->body_};
    }
    candidates.clear();
    return best;
  }
};

// --- PhysicsWorld ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine* engine, const PhysicsWorldSettings& settings)
    : settings_(settings), impl_(std::make_unique<Impl>(settings_)), engine_(engine) {
  assert(current_ == nullptr && "one physics world at a time");
  current_ = this;
  gDeactivationTime = 0.5f;
  Transform::SetChangeListener(&PhysicsWorld::OnTransformChanged);
  if (engine_) engine_->AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
  if (Engine::Instance) Engine::Instance->RemoveSystem(this);
  Transform::SetChangeListener(nullptr);
  impl_->DetachAll(true);
  if (current_ == this) current_ = nullptr;
}

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }

void PhysicsWorld::OnSceneTeardown() {
  impl_->DetachAll(false);
  for (Collider* c : PendingColliders()) c->pending_ = false;
  for (Rigidbody* rb : PendingBodies()) rb->pending_ = false;
  PendingColliders().clear();
  PendingBodies().clear();
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                LayerMask mask, bool hitTriggers) {
  return impl_->Cast(origin, 0.0f, direction, maxDistance, mask, hitTriggers);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                                   float maxDistance, LayerMask mask, bool hitTriggers) {
  return impl_->Cast(origin, radius, direction, maxDistance, mask, hitTriggers);
}

int PhysicsWorld::triggerPairCount() const {
  impl_->pairs.FlushPurges(impl_->colliders.size());
  return impl_->pairs.triggerPairCount();
}
int PhysicsWorld::contactPairCount() const {
  impl_->pairs.FlushPurges(impl_->colliders.size());
  return impl_->pairs.contactPairCount();
}

void PhysicsWorld::Enqueue(Collider* c) {
  c->pending_ = true;
  PendingColliders().push_back(c);
}

void PhysicsWorld::Enqueue(Rigidbody* rb) {
  rb->pending_ = true;
  PendingBodies().push_back(rb);
}

void PhysicsWorld::Forget(Collider* c) {
  if (c->pending_) {
    EraseValue(PendingColliders(), c);
    c->pending_ = false;
  }
  if (c->id_ >= 0 && current_) current_->impl_->ForgetCollider(c);
}

void PhysicsWorld::Forget(Rigidbody* rb) {
  if (rb->pending_) {
    EraseValue(PendingBodies(), rb);
    rb->pending_ = false;
  }
  if (rb->id_ >= 0 && current_) current_->impl_->ForgetBody(rb);
}

void PhysicsWorld::StateChanged(Collider* c) {
  if (c->id_ < 0 || !current_) return;
  Impl& w = *current_->impl_;
  // A trigger flag change moves the collider between its body's shape and its own object.
  w.RemoveCollider(c);
  if (c->isActiveAndEnabled()) w.MarkDirty(c);
}

void PhysicsWorld::StateChanged(Rigidbody* rb) {
  if (rb->id_ < 0 || !current_) return;
  Impl& w = *current_->impl_;
  if (rb->gameObject()->activeInHierarchy()) {
    w.QueueRebuild(rb);
  } else {
    w.RemoveBody(rb);
  }
}

void PhysicsWorld::SizeChanged(Collider* c) {
  c->shapeDirty_ = true;
  if (c->id_ >= 0 && current_) current_->impl_->MarkDirty(c);
}

void PhysicsWorld::LayerChanged(Collider* c) {
  if (!c->gameObject()) return;
  c->layerCache_ = c->gameObject()->layer();
  if (c->id_ < 0 || !current_) return;
  c->filterDirty_ = true;
  current_->impl_->MarkDirty(c);
}

void PhysicsWorld::LayerChanged(Rigidbody* rb) {
  if (!rb->gameObject()) return;
  rb->layerCache_ = rb->gameObject()->layer();
  if (rb->id_ >= 0 && current_ && rb->inWorld_) current_->impl_->QueueRebuild(rb);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody* rb) {
  if (rb->id_ < 0 || !current_) return;
  Impl& w = *current_->impl_;
  w.ApplySettings(rb);
  w.QueueRebuild(rb);  // mass, inertia and the kinematic flag need the body re-added
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  settings_.gravity = g;
  impl_->world.setGravity(ToBt(g));
  for (Rigidbody* rb : impl_->bodies)
    if (rb) impl_->ApplySettings(rb);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= Physics::kLayerCount || b < 0 || b >= Physics::kLayerCount) return;
  LayerMask& ma = settings_.collisionMasks[static_cast<size_t>(a)];
  LayerMask& mb = settings_.collisionMasks[static_cast<size_t>(b)];
  if (ignore) {
    ma &= ~Physics::LayerBit(b);
    mb &= ~Physics::LayerBit(a);
  } else {
    ma |= Physics::LayerBit(b);
    mb |= Physics::LayerBit(a);
  }
  impl_->filtersDirty = true;
}

bool PhysicsWorld::EnsureBody(Rigidbody* rb) {
  if (!current_) return false;
  if (rb->pending_) current_->impl_->AdoptPending();
  return rb->body_ != nullptr;
}

void PhysicsWorld::OnTransformChanged(Transform* t) {
  if (!current_) return;
  Impl& w = *current_->impl_;
  if (t == w.suppressed) return;
  GameObject* go = t->gameObject();
  if (!go) return;
  const auto& comps = go->components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* comp = comps[i].get();
    switch (comp->role()) {
      case Component::Role::Collider: {
        Collider* c = static_cast<Collider*>(comp);
        if (c->id_ >= 0) w.MarkDirty(c);
        break;
      }
      case Component::Role::Rigidbody: {
        Rigidbody* rb = static_cast<Rigidbody*>(comp);
        if (rb->id_ >= 0) w.MarkDirty(rb);
        break;
      }
      case Component::Role::Other:
      case Component::Role::Behaviour:
        break;
    }
  }
}

ShapeGeometry Collider::worldGeometry() const {
  if (inWorld_) return PhysicsWorld::Impl::Geometry(this);
  ShapeGeometry g = dims_;
  if (const Transform* t = transform()) {
    g.center = t->position() + t->rotation() * (center_ * t->lossyScale());
    g.axes = glm::mat3_cast(t->rotation());
  }
  return g;
}
