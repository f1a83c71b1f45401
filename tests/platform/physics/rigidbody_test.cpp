#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/core/random.hpp"
#include "platform/physics/physics_fixture.hpp"

namespace {
// Seconds from the throw until speed and spin are both at or below 0.1, as the dice's rest
// check reads them once per frame; a negative value when the die never settles in the limit.
float ThrowDie(Engine& engine, Rigidbody* die, const Vector3& velocity, float torqueSpeed, float limit) {
  die->transform()->SetPosition({0, 3, -8});
  die->transform()->SetEulerAngles({Random::Range(0, 180), Random::Range(0, 180), Random::Range(0, 180)});
  die->SetVelocity(velocity);
  // The same die is thrown again and again, so spin left from the last throw would add to this
  // one.
  die->SetAngularVelocity({0, 0, 0});
  // Normalizing and then multiplying by the magnitude gives the velocity back, so the torque is
  // velocity * torqueSpeed, about the line of flight.
  die->AddTorque(Vec3::Normalized(velocity) * torqueSpeed * Vec3::Magnitude(velocity));
  engine.Step();
  for (float t = Engine::kHeadlessFrame; t < limit; t += Engine::kHeadlessFrame) {
    engine.Step();
    // Both must be low in the same frame: a die thrown nearly straight up is almost still at its
    // top, but it goes on spinning.
    if (Vec3::Magnitude(die->velocity()) <= 0.1f && Vec3::Magnitude(die->angularVelocity()) <= 0.1f) return t;
  }
  return -1.0f;
}
}  // namespace

TEST_F(PhysicsTest, ThrownDieComesToRestWithinTheBound) {
  Box("floor", {0, -0.5f, 0}, {1000, 1, 1000});  // the longest throw flies about 150 units
  GameObject* dieObject = Object("die", {0, 3, 0});
  dieObject->AddComponent<BoxCollider>();
  auto* die = dieObject->AddComponent<Rigidbody>();
  die->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);  // as the game's dice
  Random::InitState(42);
  std::vector<float> times;
  const float kLimit = 12.0f;  // from the throw: up to 6 s of flight, then the roll
  for (int i = 0; i < 50; ++i) {
    SCOPED_TRACE(i);
    // The aim's range: horizontal 0..25, vertical 10..30 units per second.
    float power = Random::value();
    float h = Mathf::Lerp(0.0f, 25.0f, power), v = Mathf::Lerp(10.0f, 30.0f, power);
    Vector3 velocity = Quat::Euler(0, Random::Range(-30.0f, 30.0f), 0) * Vector3(0, v, h);
    float t = ThrowDie(engine, die, velocity, Random::Range(0.5f, 3.0f), kLimit);
    ASSERT_GT(t, 0.0f) << "the die did not settle within " << kLimit << " s";
    EXPECT_NEAR(die->transform()->position().y, 0.5f, 0.05f);  // lies on a face
    times.push_back(t);
  }
  std::sort(times.begin(), times.end());
  std::printf("die time to rest over 50 throws: median %.2f s, worst %.2f s\n", times[times.size() / 2],
              times.back());
}

TEST_F(PhysicsTest, DynamicBodyFallsWritesItsPoseBackAndReportsItsLanding) {
  BoxCollider* floor = Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  Listen(floor);
  SphereCollider* ball = Sphere("ball", {0, 5, 0}, 0.5f);
  auto* body = ball->gameObject()->AddComponent<Rigidbody>();
  ContactLog* ballLog = Listen(ball);
  Steps(10);
  float y = ball->transform()->position().y;
  EXPECT_LT(y, 5.0f);
  // 10 * 0.02 s is 0.2 s, a fall of about 0.196 to y = 4.804. The tolerance leaves room for
  // stepwise integration, which falls slightly farther.
  EXPECT_NEAR(y, 5.0f - 0.5f * 9.81f * 0.2f * 0.2f, 0.05f);  // ten steps of free fall
  // Falling 4.5 units takes about 0.96 s, so these 3 s leave time to land and go to sleep.
  Steps(150);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
  // One notice for each side and no more, however long the ball lies on the floor.
  EXPECT_EQ(log, (std::vector<std::string>{"hit floor ball", "hit ball floor"}));
  EXPECT_NEAR(ballLog->lastCollision.normal.y, 1.0f, 1e-3f);  // from the floor toward the ball
  // The ball lands at about sqrt(2 * 9.81 * 4.5) = 9.4 downward; taken as the other's velocity
  // less its own, that is positive.
  EXPECT_GT(ballLog->lastCollision.relativeVelocity.y, 5.0f);  // the floor rises to meet it
  EXPECT_EQ(ballLog->lastCollision.gameObject, floor->gameObject());
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_EQ(Vec3::Magnitude(body->velocity()), 0.0f);
}

// A small box dropped at 30 units/s moves 0.6 a step onto a floor 0.1 thick: tested at each
// step's pose it is above the floor in one and below it in the next; swept, it stops on it.
TEST_F(PhysicsTest, OnlyAContinuousBodyStopsOnAThinFloorItWouldStepThrough) {
  Box("floor", {0, -0.05f, 0}, {20, 0.1f, 20});
  struct Case {
    CollisionDetectionMode mode;
    bool stopsOnTheFloor;
  } cases[] = {{CollisionDetectionMode::Discrete, false}, {CollisionDetectionMode::Continuous, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    BoxCollider* box = Box("box", {0, 2.03f, 0}, Vector3(0.2f));
    auto* body = box->gameObject()->AddComponent<Rigidbody>();
    EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode::Discrete);  // the default
    body->SetCollisionDetectionMode(c.mode);
    body->SetUseGravity(false);
    body->SetVelocity({0, -30, 0});
    Steps(10);
    EXPECT_EQ(box->transform()->position().y > 0.0f, c.stopsOnTheFloor) << box->transform()->position().y;
    box->gameObject()->SetActive(false);
    Steps(1);
  }
}

TEST_F(PhysicsTest, WritingADynamicBodysTransformTeleportsIt) {
  SphereCollider* ball = Sphere("ball", {0, 0, 0}, 0.5f);
  auto* body = ball->gameObject()->AddComponent<Rigidbody>();
  // Without gravity only the set velocity moves the ball: 5 steps * 0.02 s * 1 = 0.1.
  body->SetUseGravity(false);
  body->SetVelocity({1, 0, 0});
  Steps(5);
  EXPECT_NEAR(ball->transform()->position().x, 0.1f, 1e-4f);
  // x returns to 0 as well, so five more steps give 0.1 again, where a write that was ignored
  // would give 0.2.
  ball->transform()->SetPosition({0, 10, 0});
  Steps(5);
  EXPECT_NEAR(ball->transform()->position().x, 0.1f, 1e-4f);  // velocity kept
  EXPECT_NEAR(ball->transform()->position().y, 10.0f, 1e-4f);
  auto hit = Physics::Raycast({0.1f, 20, 0}, {0, -1, 0}, 30.0f, Physics::kAllLayers);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->point.y, 10.5f, 1e-3f);
}

TEST_F(PhysicsTest, ForceModesGravityAndKinematicSwitch) {
  auto* body = Sphere("ball", {0, 0, 0}, 0.5f)->gameObject()->AddComponent<Rigidbody>();
  body->SetMass(2.0f);
  body->SetUseGravity(false);
  // A mass other than 1 tells the modes apart. Force and Impulse divide by it, Force and
  // Acceleration scale by the step, so the four speeds are 0.1, 0.2, 5 and 10.
  struct Case {
    ForceMode mode;
    float expected;  // speed after one step of a force of 10 along x on a 2 kg body
  } cases[] = {{ForceMode::Force, 10.0f / 2 * 0.02f},
               {ForceMode::Acceleration, 10.0f * 0.02f},
               {ForceMode::Impulse, 10.0f / 2},
               {ForceMode::VelocityChange, 10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Clears the speed of the case before, which would otherwise add to this one.
    body->SetVelocity({0, 0, 0});
    body->AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f);
  }
  body->SetVelocity({0, 0, 0});
  body->SetAngularVelocity({0, 50, 0});
  EXPECT_NEAR(Vec3::Magnitude(body->angularVelocity()), 7.0f, 1e-4f);  // clamped like the original engine
  body->SetUseGravity(true);
  Steps(1);
  EXPECT_NEAR(body->velocity().y, -9.81f * 0.02f, 1e-4f);
  body->SetIsKinematic(true);
  // The body still has gravity on and had a downward speed when it was switched; as a kinematic
  // one it must not move at all, hence the exact comparison.
  Vector3 before = body->transform()->position();
  Steps(10);
  EXPECT_EQ(body->transform()->position(), before);
  body->SetIsKinematic(false);
  Steps(1);
  EXPECT_LT(body->transform()->position().y, before.y);
}

TEST_F(PhysicsTest, PictureCubesCollapseOntoTheFloorWhenTurnedDynamic) {
  Box("floor", {0, -0.5f, 0}, {40, 1, 40});
  std::vector<Rigidbody*> cubes;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      // The spacing equals the cube's size, so neighbours touch face to face and form a wall with
      // centres from y = 3 to 4.5.
      BoxCollider* c = Box("c", {x * 0.3f, 3 + y * 0.3f, 0}, Vector3(0.3f), false, 8);
      auto* rb = c->gameObject()->AddComponent<Rigidbody>();
      rb->SetIsKinematic(true);
      rb->SetUseGravity(false);
      cubes.push_back(rb);
    }
  Steps(20);
  for (Rigidbody* rb : cubes) EXPECT_GT(rb->transform()->position().y, 2.9f);  // standing
  for (Rigidbody* rb : cubes) {
    // Both switches are needed: a dynamic cube with gravity still off would not be pulled down.
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
  }
  Steps(300);
  for (Rigidbody* rb : cubes) {
    // Even a column that landed intact would have its top centre at 0.15 + 5 * 0.3 = 1.65, so 2.0
    // holds for a cube that came down.
    EXPECT_LT(rb->transform()->position().y, 2.0f);
    EXPECT_GT(rb->transform()->position().y, 0.0f);  // none fell through the floor
  }
}

TEST(PhysicsDeterminism, SameSeedSameRun) {
  auto run = [] {
    // Time and Random are global, so each run has to set them itself or the second would go on
    // from the first.
    Time::Reset();
    Random::InitState(7);
    Engine engine;
    PhysicsWorld world(&engine);
    Scene& s = engine.scene();
    s.CreateGameObject("floor")->AddComponent<BoxCollider>()->SetSize({30, 1, 30});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 30; ++i) {
      GameObject* go = s.CreateGameObject("d");
      go->transform()->SetPosition(Random::insideUnitSphere() * 3.0f + Vector3(0, 6, 0));
      go->transform()->SetRotation(Random::rotation());
      go->AddComponent<BoxCollider>();
      auto* rb = go->AddComponent<Rigidbody>();
      rb->SetVelocity(Random::insideUnitSphere() * 5.0f);
      rb->AddTorque(Random::insideUnitSphere() * 3.0f);
      bodies.push_back(rb);
    }
    engine.RunFor(4.0f);
    std::vector<float> state;
    for (Rigidbody* rb : bodies) {
      Vector3 p = rb->transform()->position();
      Quaternion q = rb->transform()->rotation();
      state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    engine.UnloadScene();
    return state;
  };
  std::vector<float> a = run(), b = run();
  // memcmp below reads a.size() floats from both, so the lengths must agree first.
  ASSERT_EQ(a.size(), b.size());
  // Compares bits, not values, so there is no tolerance and even 0.0 against -0.0 counts as a
  // difference.
  EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float))) << "runs differ";
}
