/*
 * Creates and destroys engines, scenes and physics worlds in different orders and checks that
 * raycasts, pair counts and settings follow what is still alive. The static Physics calls answer
 * from the current world and find nothing when there is none, so the tests use blocks and smart
 * pointers to choose when each object dies. The common probe is a ray dropped from y 5 through the
 * origin, where the colliders stand: a hit means a world still knows one of them.
 */
#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.hpp"

// These run under AddressSanitizer in CI: every order of world, scene and component life must
// leave no dangling pointer behind.

TEST(PhysicsLifetime, CollidersMadeBeforeTheWorldAreAdoptedByIt) {
  Time::Reset();
  Engine engine;
  auto* cube = engine.scene().CreateGameObject("cube")->AddComponent<BoxCollider>();
  cube->SetIsTrigger(true);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f).has_value());  // no world: nothing
  {
    PhysicsWorld world(&engine);
    auto hit = Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, cube);
  }
  // The world went first; a new one finds the same collider again.
  PhysicsWorld again(&engine);
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f).has_value());
  engine.Step();
  // Unloading destroys the cube while the second world lives on, so the last ray misses because
  // the collider is gone, not for want of a world.
  engine.UnloadScene();
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f).has_value());
}

TEST(PhysicsLifetime, WorldDestroyedBeforeTheSceneAndSceneBeforeTheWorld) {
  for (bool worldFirst : {true, false}) {
    SCOPED_TRACE(worldFirst);
    Time::Reset();
    // Held by pointers so that the loop can pick the order of destruction; as plain locals the
    // world, declared last, would always go first.
    auto engine = std::make_unique<Engine>();
    auto world = std::make_unique<PhysicsWorld>(engine.get());
    Scene& s = engine->scene();
    GameObject* parent = s.CreateGameObject("die");
    parent->AddComponent<Rigidbody>();
    parent->AddComponent<BoxCollider>();
    // The child has no Rigidbody of its own, so teardown also meets colliders that sit on a
    // different object from the body above them.
    GameObject* child = s.CreateGameObject("face", parent->transform());
    child->transform()->SetLocalPosition({0, 0.5f, 0});
    child->AddComponent<SphereCollider>()->SetIsTrigger(true);
    child->AddComponent<BoxCollider>()->SetSize(Vector3(0.2f));
    s.CreateGameObject("floor")->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    engine->RunFor(0.5f);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f).has_value());
    if (worldFirst) {
      world.reset();
      engine.reset();
    } else {
      engine.reset();
      world.reset();
    }
    // Nothing of the old scene is left for a new world to adopt, find or touch.
    EXPECT_EQ(PhysicsWorld::current(), nullptr);
    Engine fresh;
    PhysicsWorld next(&fresh);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f).has_value());
    fresh.RunFor(0.1f);
    EXPECT_EQ(next.triggerPairCount(), 0);
    EXPECT_EQ(next.contactPairCount(), 0);
  }
}

TEST(PhysicsLifetime, SceneDestroyedWithoutTheEngineTellingTheWorld) {
  Time::Reset();
  Engine engine;
  PhysicsWorld world(&engine);
  {
    // A scene of its own: its objects die without OnSceneTeardown, children after parents.
    Scene own;
    GameObject* body = own.CreateGameObject("body");
    body->AddComponent<Rigidbody>();
    GameObject* part = own.CreateGameObject("part", body->transform());
    part->AddComponent<BoxCollider>();
    GameObject* shot = own.CreateGameObject("shot");
    shot->AddComponent<SphereCollider>()->SetIsTrigger(true);
    shot->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Stepped directly, with shot and part left where they were created, so the world has had the
    // chance to pair them before their scene dies at the closing brace.
    world.FixedStep(0.02f);
    world.FixedStep(0.02f);
  }
  world.FixedStep(0.02f);
  EXPECT_EQ(world.triggerPairCount(), 0);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f).has_value());
}

TEST(PhysicsLifetime, SettingsGoWithTheirWorld) {
  Time::Reset();
  Engine engine;
  PhysicsWorldSettings custom;
  custom.gravity = {0.0f, -20.0f, 0.0f};
  {
    PhysicsWorld world(&engine, custom);
    EXPECT_EQ(Physics::gravity(), custom.gravity);
    world.IgnoreLayerCollision(9, 9);
    world.IgnoreLayerCollision(13, 31);
    world.IgnoreLayerCollision(13, 32);  // outside 0..31: left alone
    EXPECT_TRUE(world.GetIgnoreLayerCollision(9, 9));
    EXPECT_TRUE(world.GetIgnoreLayerCollision(31, 13));
    // Only bit 31 is missing: ignoring 9 with 9 does not touch the mask of layer 13, and the call
    // with 32 changed nothing.
    EXPECT_EQ(world.CollisionMask(13), Physics::kAllLayers & ~Physics::LayerBit(31));
    // The layers are swapped against the call that set this, yet it clears the same entry, because
    // a pair of layers has no order.
    world.IgnoreLayerCollision(31, 13, false);
    EXPECT_EQ(world.CollisionMask(13), Physics::kAllLayers);
  }
  EXPECT_EQ(Physics::gravity(), PhysicsWorldSettings{}.gravity);  // no world: the defaults
  PhysicsWorld next(&engine);
  EXPECT_EQ(next.gravity(), Vector3(0.0f, -9.81f, 0.0f));
  EXPECT_FALSE(next.GetIgnoreLayerCollision(9, 9)) << "a new world starts from the defaults";
  EXPECT_TRUE(next.queriesHitTriggers());
}
