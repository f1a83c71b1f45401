#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "physics_fixture.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/trigger_grid.hpp"

namespace {
// A busy little battle run on one kind of pair search: a board of trigger cubes in solid walls,
// shots of four colours (in two trigger groups and in none) flying, bouncing, hiding, showing
// and changing colour, a die falling through a trigger onto a big floor, and a trigger that
// grows over the whole board. Returns every notice and the result of a ray and a sphere cast
// after every step.
std::vector<std::string> PlayBattle(PhysicsWorldSettings::TriggerPairs pairs) {
  Time::Reset();
  Random::InitState(77);
  std::vector<std::string> log;
  {
    Engine engine;
    PhysicsWorldSettings settings;
    settings.triggerPairs = pairs;
    PhysicsWorld world(&engine, settings);
    for (int layer = 9; layer <= 12; ++layer) world.IgnoreLayerCollision(layer, layer, true);
    Scene& s = engine.scene();
    auto object = [&](const std::string& name, const Vector3& pos, int layer) {
      GameObject* go = s.CreateGameObject(name);
      go->transform()->SetPosition(pos);
      go->SetLayer(layer);
      go->AddComponent<ContactLog>()->log = &log;
      return go;
    };
    for (int x = 0; x < 16; ++x)
      for (int z = 0; z < 16; ++z) {
        auto* box = object("cube" + std::to_string(x) + "_" + std::to_string(z), {float(x), 1.0f, float(z)}, 8)
                        ->AddComponent<BoxCollider>();
        box->SetSize({1.0f, 6.0f, 1.0f});
        box->SetCenter({0.0f, -0.5f, 0.0f});
        box->SetIsTrigger(true);
      }
    for (int i = -1; i <= 16; ++i)
      for (Vector3 p : {Vector3(float(i), 1.0f, -1.0f), Vector3(float(i), 1.0f, 16.0f), Vector3(-1.0f, 1.0f, float(i)),
                        Vector3(16.0f, 1.0f, float(i))})
        object("wall", p, 16)->AddComponent<BoxCollider>()->SetSize({1.0f, 3.0f, 1.0f});
    object("floor", {7.5f, -1.0f, 7.5f}, 15)->AddComponent<BoxCollider>()->SetSize({90.0f, 1.0f, 90.0f});
    auto* plus = object("plus", {4.0f, 0.5f, 4.0f}, 14)->AddComponent<SphereCollider>();
    plus->SetRadius(1.0f);
    plus->SetIsTrigger(true);
    GameObject* die = object("die", {4.2f, 6.0f, 3.9f}, 13);
    die->AddComponent<BoxCollider>()->SetSize(Vector3(0.8f));
    die->AddComponent<Rigidbody>();
    GameObject* wave = object("wave", {7.5f, 0.5f, 7.5f}, 17);
    wave->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* disc = wave->AddComponent<BoxCollider>();
    disc->SetSize({1.0f, 0.02f, 1.0f});
    disc->SetIsTrigger(true);

    std::vector<Transform*> shots;
    std::vector<Vector3> velocity;
    for (int i = 0; i < 48; ++i) {
      GameObject* go =
          object("shot" + std::to_string(i), {Random::Range(0.0f, 15.0f), 2.5f, Random::Range(0.0f, 15.0f)}, 9 + i % 4);
      go->AddComponent<Rigidbody>()->SetIsKinematic(true);
      auto* capsule = go->AddComponent<CapsuleCollider>();
      capsule->SetRadius(0.3f);
      capsule->SetHeight(2.8f);
      capsule->SetCenter({0.0f, -1.1f, 0.0f});
      capsule->SetIsTrigger(true);
      // Two groups of shots that never meet each other, and ungrouped ones.
      capsule->SetTriggerGroup(i % 3 == 2 ? 0 : 1 + i % 2);
      shots.push_back(go->transform());
      // Half of them fly as a bunch, as shots circling a cannon do.
      Vector2 d = i % 2 ? Random::insideUnitCircle() : Vector2(0.7f, 0.2f);
      velocity.push_back(Vector3(d.x, 0.0f, d.y) * 0.45f);
    }

    char line[160];
    for (int step = 0; step < 240; ++step) {
      for (size_t i = 0; i < shots.size(); ++i) {
        Vector3 p = shots[i]->position() + velocity[i];
        if (p.x < -2.0f || p.x > 17.0f) velocity[i].x = -velocity[i].x;
        if (p.z < -2.0f || p.z > 17.0f) velocity[i].z = -velocity[i].z;
        shots[i]->SetPosition(p);
      }
      if (step % 17 == 0) shots[static_cast<size_t>(step % 48)]->gameObject()->SetActive(false);
      if (step % 17 == 8) shots[static_cast<size_t>((step + 40) % 48)]->gameObject()->SetActive(true);
      if (step % 29 == 0) shots[3]->gameObject()->SetLayer(9 + (step / 29) % 4);
      if (step >= 120) wave->transform()->SetLocalScale(Vector3(1.0f + 0.4f * float(step - 120), 1.0f, 1.0f + 0.4f * float(step - 120)));
      world.FixedStep(0.02f);
      std::snprintf(line, sizeof line, "step %d die %.4f %.4f %.4f", step, die->transform()->position().x, die->transform()->position().y, die->transform()->position().z);
      log.push_back(line);
      const Vector3 from(Random::Range(0.0f, 15.0f), 8.0f, Random::Range(0.0f, 15.0f));
      if (auto hit = Physics::Raycast(from, Vector3(0.3f, -1.0f, 0.2f), 30.0f, Physics::kAllLayers)) {
        std::snprintf(line, sizeof line, "ray %s %.5f", hit->gameObject->name.c_str(), hit->distance);
        log.push_back(line);
      }
      if (auto hit = Physics::SphereCast({-3.0f, 2.0f, from.z}, 0.5f, {1.0f, 0.0f, 0.05f}, 40.0f,
                                         Physics::Mask({9, 10, 11, 12, 16}))) {
        std::snprintf(line, sizeof line, "sphere %s %.5f", hit->gameObject->name.c_str(), hit->distance);
        log.push_back(line);
      }
    }
    std::snprintf(line, sizeof line, "die at %.4f %.4f %.4f", die->transform()->position().x,
                  die->transform()->position().y, die->transform()->position().z);
    log.push_back(line);
    engine.UnloadScene();
  }
  return log;
}
}  // namespace

// The grid must find exactly the pairs, notices and cast hits Bullet's broadphase finds.
TEST(TriggerGridTest, TheGridReportsWhatBulletsBroadphaseReports) {
  const std::vector<std::string> grid = PlayBattle(PhysicsWorldSettings::TriggerPairs::Grid);
  const std::vector<std::string> bullet = PlayBattle(PhysicsWorldSettings::TriggerPairs::Bullet);
  int enters = 0, rays = 0, spheres = 0;
  for (const std::string& l : grid) {
    // rfind with position 0 only matches at the start of the line, and the result adds 0 or 1.
    enters += l.rfind("enter", 0) == 0;
    rays += l.rfind("ray", 0) == 0;
    spheres += l.rfind("sphere", 0) == 0;
  }
  // The battle is busy enough to mean something.
  EXPECT_GT(enters, 2000);
  EXPECT_GT(rays, 150);
  EXPECT_GT(spheres, 100);
  // The shared part is compared before the lengths, so a failure names the first line that differs
  // rather than just two sizes.
  for (size_t i = 0; i < std::min(grid.size(), bullet.size()); ++i) ASSERT_EQ(grid[i], bullet[i]) << "line " << i;
  ASSERT_EQ(grid.size(), bullet.size());
}

// Movers of one group never pair among themselves; a mover outside it, arriving after the group
// has turned its order round many times, meets each of them it overlaps.
TEST(TriggerGridTest, AnUngroupedMoverMeetsEveryGroupedMoverItOverlaps) {
  TriggerGrid grid;
  TriggerGrid::Filter shot;
  shot.moving = shot.trigger = true;
  shot.layerBit = shot.collidesWith = 1u;
  shot.group = 1;
  auto box = [](float x, float z, float half) {
    return TriggerGrid::Box{{x - half, 0.0f, z - half}, {x + half, 1.0f, z + half}};
  };
  Random::InitState(5);
  std::vector<TriggerGrid::Box> boxes(40);
  auto pairsNow = [&grid] {
    std::vector<std::pair<int, int>> pairs;
    grid.ForEachPair([&pairs](int a, int b) { pairs.emplace_back(std::min(a, b), std::max(a, b)); });
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
  };
  for (int step = 0; step < 31; ++step) {
    for (int i = 0; i < 40; ++i) {
      // Each step the shots swap sides along x, so the last sorted order turns around.
      const float x = (step % 2 ? 1.0f : -1.0f) * (static_cast<float>(i) - 20.0f) * 0.3f;
      boxes[static_cast<size_t>(i)] = box(x, Random::Range(0.0f, 2.0f), 0.4f);
      grid.Place(i, boxes[static_cast<size_t>(i)], shot);
    }
    EXPECT_TRUE(pairsNow().empty()) << "one group never pairs";
  }
  TriggerGrid::Filter blast = shot;
  blast.group = 0;
  const TriggerGrid::Box wide = box(0.0f, 1.0f, 2.5f);
  grid.Place(40, wide, blast);
  std::vector<std::pair<int, int>> expected;
  for (int i = 0; i < 40; ++i) {
    const TriggerGrid::Box& b = boxes[static_cast<size_t>(i)];
    if (b.min.x <= wide.max.x && wide.min.x <= b.max.x && b.min.z <= wide.max.z && wide.min.z <= b.max.z)
      expected.emplace_back(i, 40);
  }
  ASSERT_GT(expected.size(), 5u);
  EXPECT_EQ(pairsNow(), expected);
}

// A still entry that moves without leaving its cells, or leaves some of them, or changes layer,
// is paired and cast where and as it is now, in the cells it kept as well as the new ones.
TEST(TriggerGridTest, AStillEntryIsFoundWhereItNowIs) {
  TriggerGrid grid;
  TriggerGrid::Filter cube;
  cube.trigger = true;
  cube.layerBit = cube.collidesWith = 1u;
  TriggerGrid::Filter shot = cube;
  shot.moving = true;
  auto box = [](float x0, float x1) { return TriggerGrid::Box{{x0, 0.0f, 0.2f}, {x1, 1.0f, 0.8f}}; };
  auto paired = [&grid] {
    bool found = false;
    grid.ForEachPair([&found](int a, int b) { found |= std::min(a, b) == 0 && std::max(a, b) == 1; });
    return found;
  };
  auto cast = [&grid](float x, uint32_t layers) {
    bool found = false;
    grid.ForEachAlongSegment({x, 2.0f, 0.5f}, {x, -1.0f, 0.5f}, 0.0f, layers, [&found](int id) { found |= id == 0; });
    return found;
  };
  struct Case {
    float x0, x1;  // the still box along x (cells are 2 wide)
    float shotX0, shotX1;
    bool meets;
  };
  const Case moves[] = {
      {0.1f, 0.9f, 1.2f, 1.6f, false},  // cell 0, beside the shot
      {1.0f, 1.8f, 1.2f, 1.6f, true},   // moved inside cell 0 onto the shot
      {1.0f, 2.5f, 3.2f, 3.4f, false},  // cells 0 and 1
      {3.0f, 4.5f, 3.2f, 3.4f, true},   // cells 1 and 2: the kept cell 1 holds the meeting
  };
  for (const Case& c : moves) {
    grid.Place(0, box(c.x0, c.x1), cube);
    grid.Place(1, box(c.shotX0, c.shotX1), shot);
    EXPECT_EQ(paired(), c.meets) << c.x0;
    const float middle = 0.5f * (c.x0 + c.x1);
    EXPECT_TRUE(cast(middle, 1u)) << c.x0;
  }
  TriggerGrid::Filter other = cube;
  other.layerBit = other.collidesWith = 2u;
  grid.Place(0, box(3.0f, 4.5f), other);
  EXPECT_FALSE(cast(3.5f, 1u));
  EXPECT_TRUE(cast(3.5f, 2u));
}
