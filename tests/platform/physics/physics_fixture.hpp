#pragma once
#include <string>
#include <vector>

#include "platform/physics/box_collider.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "support/scene_fixture.hpp"

/// Writes every trigger and collision notice its object receives to a shared log, as
/// "enter self other", "exit self other" or "hit self other".
class ContactLog : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  Collision lastCollision;
  void OnTriggerEnter(Collider* other) override { Write("enter", other); }
  void OnTriggerExit(Collider* other) override { Write("exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    lastCollision = c;
    Write("hit", c.collider);
  }

 private:
  void Write(const char* what, Collider* other) {
    if (log) log->push_back(std::string(what) + " " + gameObject()->name + " " + other->gameObject()->name);
  }
};

/// A headless engine with a fresh physics world attached, its settings at their defaults.
class PhysicsTest : public SceneTest {
 protected:

  GameObject* Object(const std::string& name, const Vector3& pos, int layer = 0) {
    GameObject* go = scene().CreateGameObject(name);
    go->transform()->SetPosition(pos);
    go->SetLayer(layer);
    return go;
  }
  BoxCollider* Box(const std::string& name, const Vector3& pos, const Vector3& size = Vector3(1.0f),
                   bool trigger = false, int layer = 0) {
    auto* c = Object(name, pos, layer)->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return c;
  }
  SphereCollider* Sphere(const std::string& name, const Vector3& pos, float radius, bool trigger = false,
                         int layer = 0) {
    auto* c = Object(name, pos, layer)->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    return c;
  }
  /// A kinematic body with a trigger sphere: the shape of a shot.
  SphereCollider* Shot(const std::string& name, const Vector3& pos, float radius = 0.2f, int layer = 0) {
    SphereCollider* c = Sphere(name, pos, radius, true, layer);
    c->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    return c;
  }
  ContactLog* Listen(Collider* c) {
    auto* l = c->gameObject()->AddComponent<ContactLog>();
    l->log = &log;
    return l;
  }
  /// Steps n fixed steps (headless frames are shorter than a step, so run by frames).
  void Steps(int n) {
    long target = engine.fixedStepCount() + n;
    while (engine.fixedStepCount() < target) engine.Step();
  }

  PhysicsWorld world{&engine};
  std::vector<std::string> log;
};
