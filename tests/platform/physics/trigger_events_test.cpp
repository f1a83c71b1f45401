/*
 * Moves trigger colliders into, through and out of each other and compares the enter and exit
 * notices with the expected lines. All ContactLog components append to the fixture's single log,
 * so what it holds depends on which objects listen: a touch between two plain objects gives two
 * lines when both listen and one when a single side does. The tests change the scene, call Steps
 * and then read the log, while triggerPairCount shows the touches the world is tracking at that
 * moment.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/physics_fixture.hpp"

namespace {
// Compares whole lines, so a search for box1 does not also count box10 to box19.
int Count(const std::vector<std::string>& log, const std::string& line) {
  return static_cast<int>(std::count(log.begin(), log.end(), line));
}
}  // namespace

TEST_F(PhysicsTest, TriggerEnterAndExitOncePerPairOnBothObjects) {
  BoxCollider* cube = Box("cube", {0, 0, 0}, Vector3(1.0f), true);
  // With the default radius of 0.2 the shot reaches only to x -2.8, well short of the cube's face
  // at -0.5.
  SphereCollider* shot = Shot("shot", {-3, 0, 0});
  Listen(cube);
  Listen(shot);
  Steps(2);
  EXPECT_TRUE(log.empty());

  shot->transform()->SetPosition({0.2f, 0, 0});
  Steps(5);
  shot->transform()->SetPosition({0.3f, 0, 0});  // moving inside is no new touch
  Steps(5);
  EXPECT_EQ(log, (std::vector<std::string>{"enter cube shot", "enter shot cube"}));
  EXPECT_EQ(world.triggerPairCount(), 1);

  shot->transform()->SetPosition({3, 0, 0});
  Steps(5);
  EXPECT_EQ(log, (std::vector<std::string>{"enter cube shot", "enter shot cube", "exit cube shot", "exit shot cube"}));
  EXPECT_EQ(world.triggerPairCount(), 0);
}

TEST_F(PhysicsTest, ShotMovingEightTenthsPerStepRegistersEveryBoxOfARow) {
  const int kBoxes = 40;
  for (int i = 0; i < kBoxes; ++i) Box("box" + std::to_string(i), {float(i), 0, 0}, Vector3(1.0f), true);
  SphereCollider* shot = Shot("shot", {-1.0f, 0, 0}, 0.1f);
  Listen(shot);
  // The shot moves in FixedUpdate-sized hops of 0.8 units, as a bullet's Update would.
  for (float x = -1.0f; x < kBoxes + 1.0f; x += 0.8f) {
    // A box is 1 wide and a hop 0.8, so at least one step lands in every box: centres at -0.2,
    // 0.6, 1.4, 2.2 and 3.0 fall in boxes 0, 1, 1, 2 and 3. The last hop, near 40.6, is past the
    // end of box 39 at 39.5, so that box gets its exit too.
    shot->transform()->SetPosition({x, 0, 0});
    Steps(1);
  }
  for (int i = 0; i < kBoxes; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Count(log, "enter shot box" + std::to_string(i)), 1);
    EXPECT_EQ(Count(log, "exit shot box" + std::to_string(i)), 1);
  }
}

// None of the three has a Rigidbody, which is what makes them static. They overlap from the start,
// a spanning -0.5 to 0.5 in x and b 0 to 1, so the empty log comes from that rule and not from
// distance.
TEST_F(PhysicsTest, StaticCollidersNeverReportToEachOther) {
  BoxCollider* a = Box("a", {0, 0, 0}, Vector3(1.0f), true);
  Listen(a);
  Listen(Box("b", {0.5f, 0, 0}, Vector3(1.0f), true));
  Listen(Sphere("c", {0, 0.5f, 0}, 0.5f, false));
  Steps(3);
  a->transform()->SetPosition({0.2f, 0, 0});  // moved by game code, still static
  Steps(3);
  EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, HidingOrDisablingDropsPairsWithoutExitAndShowingEntersAgain) {
  struct Case {
    const char* what;
    // Lambdas without captures convert to plain function pointers, so each case can carry its own
    // way of switching the shot off and on.
    void (*off)(Collider* shot);
    void (*on)(Collider* shot);
  } cases[] = {
      {"hide the object", [](Collider* s) { s->gameObject()->SetActive(false); },
       [](Collider* s) { s->gameObject()->SetActive(true); }},
      {"disable the collider", [](Collider* s) { s->SetEnabled(false); }, [](Collider* s) { s->SetEnabled(true); }},
      {"hide the parent", [](Collider* s) { s->transform()->parent()->gameObject()->SetActive(false); },
       [](Collider* s) { s->transform()->parent()->gameObject()->SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the previous case's cube and shot, which would otherwise still overlap at the origin
    // and add pairs of their own. The log belongs to the fixture and outlives them, so it is
    // cleared separately.
    engine.UnloadScene();
    log.clear();
    Listen(Box("cube", {0, 0, 0}, Vector3(1.0f), true));
    SphereCollider* shot = Shot("shot", {0, 0, 0});
    GameObject* parent = scene().CreateGameObject("parent");
    shot->transform()->SetParent(parent->transform());
    Listen(shot);
    Steps(2);
    ASSERT_EQ(log, (std::vector<std::string>{"enter cube shot", "enter shot cube"}));

    c.off(shot);
    // Read before another step runs: the switch itself drops the pair. The later steps then have
    // nothing to exit, and showing the shot again counts as a new touch.
    EXPECT_EQ(world.triggerPairCount(), 0);
    Steps(3);
    EXPECT_EQ(log.size(), 2u) << "no exit after " << c.what;
    c.on(shot);
    Steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"enter cube shot", "enter shot cube", "enter cube shot",
                                             "enter shot cube"}));
  }
}

TEST_F(PhysicsTest, TheLayerMatrixDecidesWhichTriggersMeet) {
  world.IgnoreLayerCollision(9, 10);
  EXPECT_TRUE(world.GetIgnoreLayerCollision(10, 9));  // symmetric
  Listen(Box("own", {0, 0, 0}, Vector3(1.0f), true, 9));
  Listen(Box("enemy", {0, 0, 2}, Vector3(1.0f), true, 10));
  // The shot overlaps own from the start, but its layer 10 ignores layer 9. It has no ContactLog,
  // so a touch would show as one line, from the cube's side.
  SphereCollider* shot = Shot("shot", {0, 0, 0}, 0.2f, 10);
  Steps(2);
  EXPECT_TRUE(log.empty()) << "layers 9 and 10 ignore each other";
  shot->transform()->SetPosition({0, 0, 2});
  Steps(2);
  EXPECT_EQ(log, (std::vector<std::string>{"enter enemy shot"}));

  // Moving the shot to the other colour's layer re-filters its pairs at once.
  shot->gameObject()->SetLayer(9);
  shot->transform()->SetPosition({0, 0, 0});
  Steps(2);
  // The exit from enemy is logged before the entry to own, although own was created first.
  EXPECT_EQ(log, (std::vector<std::string>{"enter enemy shot", "exit enemy shot", "enter own shot"}));
}

TEST_F(PhysicsTest, TriggersOfOneGroupPassThroughEachOtherAndStillMeetTheRest) {
  Listen(Box("cube", {0, 0, 0}, Vector3(1.0f), true));
  SphereCollider* a = Shot("a", {0, 0, 0}, 0.4f);
  SphereCollider* b = Shot("b", {0.2f, 0, 0}, 0.4f);
  SphereCollider* blast = Shot("blast", {0, 0, 0.2f}, 0.4f);
  for (Collider* c : {static_cast<Collider*>(a), static_cast<Collider*>(b), static_cast<Collider*>(blast)}) Listen(c);
  a->SetTriggerGroup(1);
  b->SetTriggerGroup(1);
  Steps(2);
  // Sorted so that the check covers which notices came and not their order.
  std::sort(log.begin(), log.end());
  // Four colliders make six pairs; without a and b five remain, and with both sides listening that
  // gives ten lines.
  EXPECT_EQ(log, (std::vector<std::string>{"enter a blast", "enter a cube", "enter b blast", "enter b cube",
                                           "enter blast a", "enter blast b", "enter blast cube", "enter cube a",
                                           "enter cube b", "enter cube blast"}))
      << "a and b, in one group, never meet; each meets the cube and the ungrouped blast";

  // Another group, or none, meets them again at once.
  log.clear();
  b->SetTriggerGroup(2);
  Steps(2);
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"enter a b", "enter b a"}));
  log.clear();
  b->SetTriggerGroup(1);
  Steps(2);
  std::sort(log.begin(), log.end());
  // Joining the group while touching ends the pair with an exit on both sides, unlike hiding or
  // disabling, which drops it silently.
  EXPECT_EQ(log, (std::vector<std::string>{"exit a b", "exit b a"}));
}

TEST_F(PhysicsTest, ChildTriggerOfABodyFollowsItAndTellsTheBodysObject) {
  GameObject* carrier = Object("carrier", {0, 0.5f, -3});
  auto* body = carrier->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  carrier->AddComponent<BoxCollider>();
  GameObject* foot = scene().CreateGameObject("foot", carrier->transform());
  auto* footTrigger = foot->AddComponent<SphereCollider>();
  footTrigger->SetRadius(0.3f);
  footTrigger->SetIsTrigger(true);
  auto* carrierLog = carrier->AddComponent<ContactLog>();
  carrierLog->log = &log;
  Listen(footTrigger);
  Box("pixel", {0, 0.5f, 0}, Vector3(1.0f, 0.1f, 1.0f), true);

  body->SetVelocity({0, 0, 5});  // crosses the pixel within the 0.8 s
  // Forty steps of 0.02 s at 5 units/s cover 4 units, from z -3 to 1. There the foot reaches back
  // to 0.7 and is clear of the pixel's edge at 0.5, while the carrier's own box still comes right
  // up to that edge.
  Steps(40);
  EXPECT_NEAR(carrier->transform()->position().z, 1.0f, 1e-3f);
  EXPECT_EQ(Count(log, "enter foot pixel"), 1);
  EXPECT_EQ(Count(log, "enter carrier pixel"), 2) << "the body's object hears its own collider and its child's";
  EXPECT_EQ(Count(log, "exit foot pixel"), 1);
}

TEST_F(PhysicsTest, HandlerThatHidesItsObjectStopsItsLaterNoticesOfTheStep) {
  // A strength-1 shot entering two cubes at once claims only the first one.
  struct OneHit : Behaviour {
    int hits = 0;
    void OnTriggerEnter(Collider*) override {
      ++hits;
      // The shot spans 0.3 to 0.7 and the cubes meet at 0.5, so both entries fall due in the same
      // step. Hiding the object inside the first handler keeps the second from being delivered,
      // and hits stays at 1.
      gameObject()->SetActive(false);
    }
  };
  Box("cube1", {0, 0, 0}, Vector3(1.0f), true);
  Box("cube2", {1, 0, 0}, Vector3(1.0f), true);
  SphereCollider* shot = Shot("shot", {0.5f, 0, 0});
  auto* hit = shot->gameObject()->AddComponent<OneHit>();
  Steps(3);
  EXPECT_EQ(hit->hits, 1);
  EXPECT_EQ(world.triggerPairCount(), 0);
}

TEST_F(PhysicsTest, ASwarmOfPairsEntersOnceEachInPairOrderAndLeavesTheSameWay) {
  // Well over the few hundred pairs a step where the pair list is sorted by digits rather than
  // compared, with ids spread over more than one digit.
  const int kShots = 1100;  // 2,200 colliders: ids of 12 bits, so three digit passes
  for (int i = 0; i < kShots; ++i) Box("box" + std::to_string(i), {float(i) * 3.0f, 0, 0}, Vector3(1.0f), true);
  std::vector<SphereCollider*> shots;
  // Shots are created from last to first, against the order of the boxes, so a log in box order
  // cannot simply be the shots' creation order. They start at y 5, above the boxes, and touch
  // nothing.
  for (int i = kShots - 1; i >= 0; --i) {
    shots.push_back(Shot("shot" + std::to_string(i), {float(i) * 3.0f, 5, 0}));
    Listen(shots.back());
  }
  Steps(2);
  ASSERT_TRUE(log.empty());
  for (SphereCollider* s : shots) s->transform()->SetPosition(s->transform()->position() - Vector3(0, 5, 0));
  Steps(2);
  // Only the shots listen, so each touch adds one line.
  ASSERT_EQ(log.size(), static_cast<size_t>(kShots));
  EXPECT_EQ(world.triggerPairCount(), kShots);
  // Boxes were made first, so the pair of box i comes i-th in pair order.
  for (int i = 0; i < kShots; ++i) EXPECT_EQ(log[static_cast<size_t>(i)], "enter shot" + std::to_string(i) + " box" + std::to_string(i));
  log.clear();
  for (SphereCollider* s : shots) s->transform()->SetPosition(s->transform()->position() + Vector3(0, 5, 0));
  Steps(2);
  ASSERT_EQ(log.size(), static_cast<size_t>(kShots));
  for (int i = 0; i < kShots; ++i) EXPECT_EQ(log[static_cast<size_t>(i)], "exit shot" + std::to_string(i) + " box" + std::to_string(i));
}

TEST_F(PhysicsTest, AShotHiddenAndRelaunchedBetweenStepsEntersAgainAndOnlyItsPairsGo) {
  // A pooled shot spent on a cube is often taken again for the next volley before the next step.
  Listen(Box("cube", {0, 0, 0}, Vector3(1.0f), true));
  Listen(Box("other", {5, 0, 0}, Vector3(1.0f), true));
  SphereCollider* shot = Shot("shot", {0, 0, 0});
  SphereCollider* stay = Shot("stay", {5, 0, 0});
  Steps(2);
  ASSERT_EQ(log, (std::vector<std::string>{"enter cube shot", "enter other stay"}));
  log.clear();
  // Hiding drops the pair without an exit and showing makes the touch new, so cube logs a second
  // entry. The other shot, stay, was not switched and must keep its pair without a repeat, which
  // is why the count is 2 with only one new line.
  shot->gameObject()->SetActive(false);
  shot->gameObject()->SetActive(true);
  Steps(2);
  EXPECT_EQ(log, (std::vector<std::string>{"enter cube shot"}));
  EXPECT_EQ(world.triggerPairCount(), 2);
  // The pair that was left alone must still be tracked: moving stay from x 5 to 9 takes it out of
  // other and reports the usual exit.
  stay->transform()->SetPosition({9, 0, 0});
  Steps(2);
  EXPECT_EQ(log, (std::vector<std::string>{"enter cube shot", "exit other stay"}));
}
