#include "platform/physics/physics_world.hpp"

#include <cassert>

#include "platform/app/engine.hpp"
#include "platform/physics/body_sync.hpp"
#include "platform/physics/collider_sync.hpp"
#include "platform/physics/event_dispatch.hpp"
#include "platform/physics/grid_placement.hpp"
#include "platform/physics/near_phase.hpp"
#include "platform/physics/physics_world_impl.hpp"
#include "platform/physics/world_adoption.hpp"
#include "platform/physics/world_casts.hpp"
#include "platform/physics/world_removal.hpp"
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
//
// Impl (physics_world_impl.hpp) holds that state; the parts that work on it have a file pair
// each, named in Impl. This file steps and syncs them in order and answers the components.

// --- the world's state -----------------------------------------------------------------------

PhysicsWorld::Impl::Impl(const PhysicsWorldSettings& s)
    : settings(s), useGrid(s.triggerPairs == PhysicsWorldSettings::TriggerPairs::Grid) {
  dispatcher.impl = this;
  filter.impl = this;
  dispatcher.setNearCallback(&NearPhase::NearCallback);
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

void PhysicsWorld::Impl::Sync() {
  Adoption::AdoptPending(*this);
  if (filtersDirty) {
    filtersDirty = false;
    for (Collider* c : colliders)
      if (c && c->inWorld_ && c->object_ && c->standalone_ && InBullet(c->object_.get()))
        world.refreshBroadphaseProxy(c->object_.get());
    for (Rigidbody* rb : bodies)
      if (rb && rb->inWorld_) world.refreshBroadphaseProxy(rb->body_.get());
    if (useGrid)  // the grid keeps each collider's mask
      for (Collider* c : colliders)
        if (c && c->inWorld_ && grid.Contains(c->id_)) GridPlacement::Place(*this, c);
  }
  // Index loops: syncing may queue more work (a collider whose body must be rebuilt).
  for (size_t i = 0; i < dirtyBodies.size(); ++i) BodySync::SyncBody(*this, dirtyBodies[i]);
  dirtyBodies.clear();
  for (size_t i = 0; i < dirtyColliders.size(); ++i) ColliderSync::SyncCollider(*this, dirtyColliders[i]);
  dirtyColliders.clear();
  for (size_t i = 0; i < rebuildBodies.size(); ++i) {
    Rigidbody* rb = rebuildBodies[i];
    rb->rebuildQueued_ = false;
    if (rb->id_ >= 0 && rb->gameObject()->activeInHierarchy()) BodySync::RebuildBody(*this, rb);
  }
  rebuildBodies.clear();
}

void PhysicsWorld::Impl::Step(float dt) {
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
  if (useGrid) GridPlacement::FindTriggerPairs(*this);
  world.stepSimulation(dt, 0, dt);
  BodySync::WriteBack(*this);
  NearPhase::CollectContacts(*this);
  pairs.BuildEvents(colliders.size());
  EventDispatch::Dispatch(*this);
}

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
  Impl::Removal::DetachAll(*impl_, true);
  if (current_ == this) current_ = nullptr;
}

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }

void PhysicsWorld::OnSceneTeardown() {
  Impl::Removal::DetachAll(*impl_, false);
  for (Collider* c : Impl::Adoption::PendingColliders()) c->pending_ = false;
  for (Rigidbody* rb : Impl::Adoption::PendingBodies()) rb->pending_ = false;
  Impl::Adoption::PendingColliders().clear();
  Impl::Adoption::PendingBodies().clear();
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                LayerMask mask, bool hitTriggers) {
  return Impl::Casts::Cast(*impl_, origin, 0.0f, direction, maxDistance, mask, hitTriggers);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                                   float maxDistance, LayerMask mask, bool hitTriggers) {
  return Impl::Casts::Cast(*impl_, origin, radius, direction, maxDistance, mask, hitTriggers);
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
  Impl::Adoption::PendingColliders().push_back(c);
}

void PhysicsWorld::Enqueue(Rigidbody* rb) {
  rb->pending_ = true;
  Impl::Adoption::PendingBodies().push_back(rb);
}

void PhysicsWorld::Forget(Collider* c) {
  if (c->pending_) {
    Impl::EraseValue(Impl::Adoption::PendingColliders(), c);
    c->pending_ = false;
  }
  if (c->id_ >= 0 && current_) Impl::Removal::ForgetCollider(*current_->impl_, c);
}

void PhysicsWorld::Forget(Rigidbody* rb) {
  if (rb->pending_) {
    Impl::EraseValue(Impl::Adoption::PendingBodies(), rb);
    rb->pending_ = false;
  }
  if (rb->id_ >= 0 && current_) Impl::Removal::ForgetBody(*current_->impl_, rb);
}

void PhysicsWorld::StateChanged(Collider* c) {
  if (c->id_ < 0 || !current_) return;
  Impl& w = *current_->impl_;
  // A trigger flag change moves the collider between its body's shape and its own object.
  Impl::Removal::RemoveCollider(w, c);
  if (c->isActiveAndEnabled()) w.MarkDirty(c);
}

void PhysicsWorld::StateChanged(Rigidbody* rb) {
  if (rb->id_ < 0 || !current_) return;
  Impl& w = *current_->impl_;
  if (rb->gameObject()->activeInHierarchy()) {
    w.QueueRebuild(rb);
  } else {
    Impl::Removal::RemoveBody(w, rb);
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
  Impl::BodySync::ApplySettings(w, rb);
  w.QueueRebuild(rb);  // mass, inertia and the kinematic flag need the body re-added
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  settings_.gravity = g;
  impl_->world.setGravity(ToBt(g));
  for (Rigidbody* rb : impl_->bodies)
    if (rb) Impl::BodySync::ApplySettings(*impl_, rb);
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
  if (rb->pending_) Impl::Adoption::AdoptPending(*current_->impl_);
  return rb->body_ != nullptr;
}

void PhysicsWorld::OnTransformChanged(Transform* t) {
  if (!current_) return;
  Impl& w = *current_->impl_;
  if (t == w.suppressed) return;
  GameObject* go = t->gameObject();
  if (!go) return;
  for (Component* comp : go->physicsComponents()) {
    if (comp->role() == Component::Role::Collider) {
      Collider* c = static_cast<Collider*>(comp);
      if (c->id_ >= 0) w.MarkDirty(c);
    } else {
      Rigidbody* rb = static_cast<Rigidbody*>(comp);
      if (rb->id_ >= 0) w.MarkDirty(rb);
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
