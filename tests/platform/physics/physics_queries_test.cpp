#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.hpp"

TEST_F(PhysicsTest, CastMasksFilterByLayerAndIgnoreTheCollisionMatrix) {
  // A row of cubes along +z, one per layer, each hit by the ray when its layer is in the mask.
  Box("nobody", {0, 0, 2}, Vector3(1.0f), true, 8);
  Box("yellow", {0, 0, 4}, Vector3(1.0f), true, 9);
  Box("blue", {0, 0, 6}, Vector3(1.0f), false, 10);
  Box("hidden", {0, 0, 8}, Vector3(1.0f), false, Physics::kIgnoreRaycastLayer);
  // The matrix says layer 0 meets nothing: casts must not depend on it (the two-way filter pitfall).
  for (int l = 0; l < 32; ++l) world.IgnoreLayerCollision(0, l);
  world.IgnoreLayerCollision(9, 10);

  struct Case {
    const char* what;
    LayerMask mask;
    bool triggers;
    const char* first;  // nullptr: no hit
  } cases[] = {
      {"default mask", Physics::kDefaultRaycastLayers, true, "nobody"},
      {"own layer only", Physics::LayerBit(9), true, "yellow"},
      {"two colour layers", Physics::Mask({9, 10}), true, "yellow"},
      {"blue only", Physics::LayerBit(10), true, "blue"},
      {"triggers skipped", Physics::Mask({8, 9, 10}), false, "blue"},
      {"the ignore-casts layer by name", Physics::LayerBit(Physics::kIgnoreRaycastLayer), true, "hidden"},
      {"default mask skips the ignore-casts layer", Physics::kDefaultRaycastLayers & ~Physics::Mask({8, 9, 10}),
       true, nullptr},
      {"empty mask", 0u, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.SetQueriesHitTriggers(c.triggers);
    auto hit = Physics::Raycast({0, 0, -5}, {0, 0, 1}, 100.0f, c.mask);
    auto sphereHit = Physics::SphereCast({0, 0, -5}, 0.2f, {0, 0, 1}, 100.0f, c.mask);
    if (!c.first) {
      EXPECT_FALSE(hit.has_value());
      EXPECT_FALSE(sphereHit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    ASSERT_TRUE(sphereHit.has_value());
    EXPECT_EQ(hit->gameObject->name, c.first);
    EXPECT_EQ(sphereHit->gameObject->name, c.first);
    EXPECT_EQ(hit->collider->gameObject(), hit->gameObject);
  }
}

TEST_F(PhysicsTest, RaycastReportsPointNormalDistanceAndSkipsTheColliderItStartsIn) {
  Box("cube", {0, 0, 0}, Vector3(1.0f), true);
  Box("next", {1, 0, 0}, Vector3(1.0f), true);
  auto hit = Physics::Raycast({0, 10, 0.2f}, {0, -2, 0}, 20.0f, Physics::kAllLayers);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject->name, "cube");
  EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
  EXPECT_NEAR(hit->point.y, 0.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
  // From a cube's centre toward its neighbour (the cube's spread test): the neighbour is first.
  auto spread = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 1.0f, Physics::kAllLayers);
  ASSERT_TRUE(spread.has_value());
  EXPECT_EQ(spread->gameObject->name, "next");
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 10.0f, Physics::kAllLayers).has_value());
}

TEST_F(PhysicsTest, SphereCastReturnsTheNearestHit) {
  // Cubes on a floor line, the bot's protection check: a sphere dropped from above finds the
  // cube its rim touches first; a wider sphere reaches farther cubes, but the nearest still wins.
  Box("far", {6, 0, 0}, Vector3(1.0f), true, 9);
  Box("near", {3, 0, 0}, Vector3(1.0f), true, 9);
  Box("tall", {-4, 0.5f, 0}, Vector3(1.0f, 2.0f, 1.0f), true, 9);
  struct Case {
    float radius;
    const char* first;
    float distance;
  } cases[] = {
      {2, nullptr, 0},
      {3, "near", 100 - 0.5f - std::sqrt(9.0f - 6.25f)},
      {4, "near", 100 - 0.5f - std::sqrt(16.0f - 6.25f)},
      {6, "tall", 100 - 1.5f - std::sqrt(36.0f - 12.25f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    auto hit = Physics::SphereCast({0, 100, 0}, c.radius, {0, -1, 0}, 1000.0f, Physics::LayerBit(9));
    if (!c.first) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject->name, c.first);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
  }
}

TEST_F(PhysicsTest, CastsSeeCollidersWhereTheirTransformIsNow) {
  BoxCollider* cube = Box("cube", {0, 0, 0}, Vector3(1.0f), true);
  auto down = [] { return Physics::Raycast({5, 10, 0}, {0, -1, 0}, 20.0f, Physics::kAllLayers); };
  EXPECT_FALSE(down().has_value());
  cube->transform()->SetPosition({5, 0, 0});  // placed this frame, no step in between
  ASSERT_TRUE(down().has_value());
  EXPECT_EQ(down()->gameObject, cube->gameObject());
  // A parent move carries the child collider with it.
  GameObject* board = scene().CreateGameObject("board");
  cube->transform()->SetParent(board->transform());
  board->transform()->SetPosition({-5, 0, 0});
  EXPECT_FALSE(down().has_value());
  // A scaled object scales its collider: the top face rises with the scale.
  board->transform()->SetPosition({0, 0, 0});
  cube->transform()->SetLocalScale({1, 4, 1});
  ASSERT_TRUE(down().has_value());
  EXPECT_NEAR(down()->point.y, 2.0f, 1e-4f);
  // A collider made this frame is found at once.
  Sphere("ball", {5, 4, 0}, 0.5f);
  ASSERT_TRUE(down().has_value());
  EXPECT_EQ(down()->gameObject->name, "ball");
}

TEST_F(PhysicsTest, KinematicBodiesFollowTheirTransformMovedInUpdate) {
  struct Mover : Behaviour {
    void Update() override { transform()->Translate({0, 0, 0.5f}, Transform::Space::World); }
  };
  SphereCollider* shot = Shot("shot", {0, 0, -5});
  shot->gameObject()->AddComponent<Mover>();
  Listen(shot);
  Box("cube", {0, 0, 0}, Vector3(1.0f), true, 8);
  for (int frame = 0; frame < 30; ++frame) {
    engine.Step();
    auto hit = Physics::Raycast({0, 10, shot->transform()->position().z}, {0, -1, 0}, 20.0f, Physics::LayerBit(0));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 0.2f, 1e-4f) << "frame " << frame;  // the shot, not the cube below
  }
  EXPECT_EQ(log, (std::vector<std::string>{"enter shot cube", "exit shot cube"}));
  EXPECT_NEAR(shot->gameObject()->GetComponent<Rigidbody>()->position().z, 10.0f, 1e-4f);
}
