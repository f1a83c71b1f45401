/*
 * Turns the pair events of a finished step into handler calls. An event names its colliders by id,
 * and both are looked up again before each side is served, so an object that one handler hides
 * gets no further calls from later sides or events. The served side's behaviours run on the
 * collider's own GameObject, then on its body's object if that is a different one.
 */
#include "platform/physics/event_dispatch.hpp"

#include "platform/physics/collision.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/game_object.hpp"

Collider* PhysicsWorld::Impl::EventDispatch::Live(const Impl& w, int id) {
  if (id < 0 || id >= static_cast<int>(w.colliders.size())) return nullptr;
  Collider* c = w.colliders[id];
  return c && c->inWorld_ && EnabledAndActive(*c, c->enabled_) ? c : nullptr;
}

template <typename Fn>
void PhysicsWorld::Impl::EventDispatch::ForEachBehaviour(Collider* self, Fn&& fn) {
  GameObject* own = self->gameObject();
  GameObject* bodyObject = self->body_ ? self->body_->gameObject() : nullptr;
  // A collider on the body's own object leaves the second slot null, so its behaviours are not
  // called twice.
  GameObject* targets[2] = {own, bodyObject != own ? bodyObject : nullptr};
  for (GameObject* go : targets) {
    if (!go) continue;
    // By index: a handler may add a behaviour to the object.
    const std::vector<Behaviour*>& behaviours = go->behaviours();
    for (size_t i = 0; i < behaviours.size(); ++i) {
      Behaviour* b = behaviours[i];
      if (EnabledAndActive(*b, b->enabled())) fn(b);
    }
  }
}

// A static or kinematic side counts as standing still here.
Vector3 PhysicsWorld::Impl::EventDispatch::PreStepVelocity(const Collider* c) {
  return c->body_ && !c->body_->isKinematic_ ? c->body_->preStepVelocity_ : Vector3(0.0f);
}

void PhysicsWorld::Impl::EventDispatch::Dispatch(Impl& w) {
  using Event = TouchingPairs::Event;
  std::vector<Event>& events = w.pairs.events();
  for (size_t i = 0; i < events.size(); ++i) {
    const Event e = events[i];
    for (int side = 0; side < 2; ++side) {
      // Re-checked before each side: a handler may have hidden either object.
      Collider* a = Live(w, e.a);
      Collider* b = Live(w, e.b);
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
          // The stored normal points toward the lower id, which is side 0, so the other side needs
          // it reversed.
          col.normal = side == 0 ? e.normal : -e.normal;
          // Velocities from before the step, since the solver has already changed the current
          // ones: other at 3 and self at 1 along x give 2.
          col.relativeVelocity = PreStepVelocity(other) - PreStepVelocity(self);
          ForEachBehaviour(self, [&col](Behaviour* bh) { bh->OnCollisionEnter(col); });
          break;
        }
      }
    }
  }
  events.clear();
}
