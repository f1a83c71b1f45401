/*
 * Turns a collider's settings and Transform into a Bullet shape and keeps its pose current.
 * SyncCollider is the entry point and takes one of two paths. A solid collider with a body becomes
 * part of that body's shape, and joining or changing it queues a rebuild of the body. Any other
 * collider gets a collision object of its own, which is moved directly. Both paths build the shape
 * before it is used and pass the new placement to the grid.
 */
#include "platform/physics/collider_sync.hpp"

#include "platform/physics/grid_placement.hpp"
#include "platform/physics/world_removal.hpp"

namespace {
Vector3 AbsScale(const Transform* t) { return glm::abs(t->lossyScale()); }
}  // namespace

void PhysicsWorld::Impl::ColliderSync::BuildShape(Impl& w, Collider* c) {
  Vector3 s = AbsScale(c->transform());
  ShapeGeometry d;
  std::unique_ptr<btCollisionShape> shape;
  switch (c->type_) {
    case Collider::Type::Box: {
      // The floor keeps a zero size or scale from giving a flat, degenerate box.
      Vector3 he = glm::max(c->size_ * s * 0.5f, Vector3(1e-4f));
      d.kind = ShapeGeometry::Kind::Box;
      d.halfExtents = he;
      auto box = std::make_unique<btBoxShape>(ToBt(he));
      // The margin shrinks with thin boxes: a smallest half extent of 0.1 gives 0.025, and from
      // 0.16 up it stays at 0.04.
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
      // The two axes across the capsule share one radius, so the larger scale counts.
      float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      float r = std::max(c->radius_ * across, 1e-4f);
      // Half the straight part, without the caps: height 2, radius 0.5 and scale 1 give 0.5. A
      // height under twice the radius gives 0, a sphere.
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
    // Existing pairs may hold collision data made for the old shape, so it is dropped before that
    // shape is freed below.
    if (c->object_->getBroadphaseHandle())
      w.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(c->object_->getBroadphaseHandle(), &w.dispatcher);
  }
  c->shape_ = std::move(shape);
  c->dims_ = d;
  c->builtScale_ = s;
  c->shapeDirty_ = false;
}

// Needs c->shape_ built already.
void PhysicsWorld::Impl::ColliderSync::AddStandalone(Impl& w, Collider* c) {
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
  // With the grid on, a trigger keeps its object for the pose but stays out of Bullet's
  // broadphase.
  if (w.useGrid && c->isTrigger_) return;
  w.world.addCollisionObject(c->object_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  c->object_->forceActivationState(ISLAND_SLEEPING);  // we update its bounds ourselves
}

void PhysicsWorld::Impl::ColliderSync::SyncCollider(Impl& w, Collider* c) {
  c->dirty_ = false;
  if (c->id_ < 0 || !c->isActiveAndEnabled()) return;
  Transform* t = c->transform();
  const Vector3 lossyScale = t->lossyScale();  // read once: every shot comes here every frame
  // Compared without sign, as BuildShape stores it, so mirroring alone causes no rebuild.
  if (glm::abs(lossyScale) != c->builtScale_) c->shapeDirty_ = true;
  bool solidPart = c->body_ && !c->isTrigger_;
  if (solidPart) {
    Rigidbody* rb = c->body_;
    if (!c->inWorld_ || c->shapeDirty_ || c->filterDirty_) {
      // The body leaves the world first, because its shape may be, or contain, the one BuildShape
      // is about to free.
      Removal::RemoveBodyFromWorld(w, rb);
      if (c->shapeDirty_ || !c->shape_) BuildShape(w, c);
      if (!c->inWorld_) {
        c->standalone_ = false;
        // Kept sorted by id, so the order of compound children doesn't depend on which collider
        // joined first.
        rb->solids_.insert(std::upper_bound(rb->solids_.begin(), rb->solids_.end(), c,
                                            [](const Collider* x, const Collider* y) { return x->id_ < y->id_; }),
                           c);
        c->inWorld_ = true;
      }
      c->filterDirty_ = false;
      w.QueueRebuild(rb);
    } else if (rb->compound_ && c->childIndex_ >= 0 && rb->inWorld_) {
      // The child moved within its body: only its relative pose and the bounds change, with no
      // rebuild. A lone collider used directly as the body's shape has childIndex_ -1 and skips
      // this.
      btTransform rel = BodyPose(rb).inverse() * VolumePose(c);
      c->framePos_ = FromBt(rel.getOrigin());
      c->frameRot_ = FromBt(rel.getRotation());
      rb->compound_->updateChildTransform(c->childIndex_, rel, true);
      w.world.updateSingleAabb(rb->body_.get());
      GridPlacement::Place(w, c);
    }
    (void)t->position();
    return;
  }
  if (c->shapeDirty_ || !c->shape_) BuildShape(w, c);
  c->framePos_ = Vector3(0.0f);
  c->frameRot_ = Quat::identity;
  c->childIndex_ = -1;
  if (!c->inWorld_) {
    c->standalone_ = true;
    AddStandalone(w, c);
    c->inWorld_ = true;
    c->filterDirty_ = false;
    GridPlacement::Place(w, c);
    return;
  }
  const btTransform pose = VolumePose(c, lossyScale);
  c->object_->setWorldTransform(pose);
  // Only Bullet reads the interpolated pose; a trigger kept in the grid alone gets it again
  // from AddStandalone should it ever join Bullet's world.
  if (InBullet(c->object_.get())) c->object_->setInterpolationWorldTransform(pose);
  GridPlacement::Place(w, c, pose);
  if (!InBullet(c->object_.get())) {
    c->filterDirty_ = false;  // the grid path reads layers when it pairs
    return;
  }
  // Reached only by objects in Bullet's world, whose pairs must be found afresh after a filter
  // change.
  if (c->filterDirty_) {
    c->filterDirty_ = false;
    w.world.refreshBroadphaseProxy(c->object_.get());
  }
  w.world.updateSingleAabb(c->object_.get());
}
