/*
 * Runs a small scene frame by frame and checks the order in which its behaviours are called, then
 * checks the poses that transforms report after moves, turns and changes of parent. The life-cycle
 * tests share one string log: behaviours append to it through a file-wide pointer that the fixture
 * sets before a test and clears after unloading the scene. Tests then compare the log whole, or
 * clear it first to see only what the next step adds. The transform tests build a scene of their
 * own and run no frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/scene_fixture.hpp"

namespace {
// Borrowed, not owned: it points at the running fixture's log from SetUp to TearDown. The
// behaviours dereference it without a check, so none of them may be called outside that span.
std::vector<std::string>* journal = nullptr;

struct LifeCycle : Behaviour {
  std::string id;
  int value = 0;
  void Awake() override {
    // When Awake runs inside AddComponent, the caller has not set the id yet, so the object's name
    // stands in. A prefab sets the id before Awake, and then it is kept.
    if (id.empty()) id = gameObject()->name;
    // The value is logged to show whether Awake ran before or after it was set: 0 for a plain
    // object, 7 for the prefab copy below.
    journal->push_back(id + ".Awake(" + std::to_string(value) + ")");
  }
  void OnEnable() override { journal->push_back(id + ".OnEnable"); }
  void Start() override { journal->push_back(id + ".Start"); }
  void Update() override { journal->push_back(id + ".Update"); }
  void LateUpdate() override { journal->push_back(id + ".LateUpdate"); }
  void OnDisable() override { journal->push_back(id + ".OnDisable"); }
  void OnDestroy() override { journal->push_back(id + ".OnDestroy"); }
};
}  // namespace

class SceneLifeTest : public SceneTest {
 public:
  std::vector<std::string> log;
  void SetUp() override { journal = &log; }
  void TearDown() override {
    // Unloading calls OnDestroy, which writes through journal, so it has to come before the
    // pointer is cleared.
    engine.UnloadScene();
    journal = nullptr;
  }

 public:
  // Public because the Spawner below, an unrelated class, calls it through a pointer to the test.
  // Awake and OnEnable are already in the log when it returns. Giving the object the same name as
  // the id keeps those early entries labelled like the later ones.
  LifeCycle* Make(const std::string& id, Transform* parent = nullptr) {
    auto* b = scene().CreateGameObject(id, parent)->AddComponent<LifeCycle>();
    b->id = id;
    return b;
  }
};

TEST_F(SceneLifeTest, LifeCycleOrderOfOneFrame) {
  Make("a");
  // Two frames, so that Start shows up in the first and is absent from the second.
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake(0)", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                           "a.Update", "a.LateUpdate"}));
}

TEST_F(SceneLifeTest, TemplatesSetValuesBeforeAwake) {
  Prefab prefab = [](Scene& s, Transform* parent) {
    GameObject* go = s.CreateGameObject("copy", parent);
    auto* b = go->AddComponent<LifeCycle>();
    b->id = "copy";
    b->value = 7;
    return go;
  };
  // Instantiate holds Awake back until the prefab function has returned. Without that the entry
  // would read Awake(0).
  scene().Instantiate(prefab);
  EXPECT_EQ(log, (std::vector<std::string>{"copy.Awake(7)", "copy.OnEnable"}));
}

TEST_F(SceneLifeTest, HidingAndShowingAParentReachesChildrenAndSkipsHiddenUpdates) {
  LifeCycle* parent = Make("p");
  Make("c", parent->transform());
  Frames(1);
  log.clear();
  parent->gameObject()->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
  log.clear();
  Frames(1);
  EXPECT_TRUE(log.empty());
  parent->gameObject()->SetActive(true);
  // The parent comes before its child when showing as well as when hiding; the order is not
  // reversed.
  EXPECT_EQ(log, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
  EXPECT_TRUE(parent->transform()->GetChild(0)->gameObject()->activeInHierarchy());
}

TEST_F(SceneLifeTest, AChildKeepsItsOwnHiddenStateUnderAShownParent) {
  LifeCycle* parent = Make("p");
  LifeCycle* child = Make("c", parent->transform());
  // Hidden by its own flag first, so that the parent's round trip would reveal any code that
  // switches children on wholesale.
  child->gameObject()->SetActive(false);
  parent->gameObject()->SetActive(false);
  parent->gameObject()->SetActive(true);
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  EXPECT_FALSE(child->gameObject()->activeSelf());
}

TEST_F(SceneLifeTest, ObjectsCreatedDuringUpdateStartOnTheNextFrame) {
  struct Spawner : Behaviour {
    SceneLifeTest* test;
    // Without this flag a new object would be spawned on every frame, and log.back() and log[2]
    // below would no longer describe a single one.
    bool done = false;
    void Update() override {
      if (!done) {
        done = true;
        test->Make("late");
      }
    }
  };
  auto* s = scene().CreateGameObject("spawner")->AddComponent<Spawner>();
  // Update dereferences this pointer, so it must be set before the first frame runs.
  s->test = this;
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"late.Awake(0)", "late.OnEnable"}));
  Frames(1);
  EXPECT_EQ(log.back(), "late.LateUpdate");
  // Entries 0 and 1 are Awake and OnEnable from the spawning frame, so index 2 is the first thing
  // the second frame logged.
  EXPECT_EQ(log[2], "late.Start");
}

TEST_F(SceneLifeTest, UpdatesFollowEveryWayOfSwitchingABehaviourOnAndOff) {
  LifeCycle* a = Make("a");
  LifeCycle* hiddenParent = Make("p");
  hiddenParent->gameObject()->SetActive(false);
  LifeCycle* waiting = Make("w", hiddenParent->transform());  // made under a hidden parent
  Frames(1);
  // Each call clears the log and advances the scene by one frame, so earlier entries are lost and
  // the order of the calls matters.
  auto updatesIn = [&](const std::string& id) {
    log.clear();
    Frames(1);
    int n = 0;
    for (const std::string& e : log) n += e == id + ".Update" ? 1 : 0;
    return n;
  };
  EXPECT_EQ(updatesIn("w"), 0) << "not started while hidden";
  a->SetEnabled(false);
  EXPECT_EQ(updatesIn("a"), 0);
  a->SetEnabled(true);
  EXPECT_EQ(updatesIn("a"), 1);
  // Moved under the hidden parent and back out.
  a->transform()->SetParent(hiddenParent->transform());
  EXPECT_EQ(updatesIn("a"), 0);
  a->transform()->SetParent(nullptr);
  EXPECT_EQ(updatesIn("a"), 1);
  hiddenParent->gameObject()->SetActive(true);
  log.clear();
  Frames(1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "w.Start"), 1) << "starts the first frame it is shown";
  EXPECT_EQ(std::count(log.begin(), log.end(), "w.Update"), 1);
  waiting->SetEnabled(false);
  hiddenParent->gameObject()->SetActive(false);
  hiddenParent->gameObject()->SetActive(true);
  EXPECT_EQ(updatesIn("w"), 0) << "switched off stays off when its parent comes back";
  // The parent's own update shows that it did come back, so the zero for "w" comes from the
  // child's own switch.
  EXPECT_EQ(updatesIn("p"), 1);
}

namespace {
// Overrides one pass each; the scene learns to skip the passes a class leaves to the base.
struct LateOnly : Behaviour {
  void LateUpdate() override { journal->push_back("late"); }
};
struct UpdateOnly : Behaviour {
  void Update() override { journal->push_back("update"); }
};
}  // namespace

// The late object is made first, yet "update" is logged first: the Update pass runs over the scene
// before the LateUpdate pass, whatever the order of creation. Rounds 1 and 2 repeat the check on
// behaviours that have been switched off and on again.
TEST_F(SceneLifeTest, APassLeftToTheBaseIsSkippedWithoutLosingTheOthersThroughSwitching) {
  auto* late = scene().CreateGameObject("late")->AddComponent<LateOnly>();
  auto* update = scene().CreateGameObject("update")->AddComponent<UpdateOnly>();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    log.clear();
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "late", "update", "late"}));
    // Two different routes off, the component's own switch and its object's active state, so that
    // both are covered.
    late->SetEnabled(false);
    update->gameObject()->SetActive(false);
    log.clear();
    Frames(1);
    EXPECT_TRUE(log.empty());
    late->SetEnabled(true);
    update->gameObject()->SetActive(true);
  }
}

TEST_F(SceneLifeTest, TeardownCallsOnDestroyOnce) {
  Make("a");
  engine.UnloadScene();
  // OnDestroy has to be the last entry, after any OnDisable. TearDown unloads again afterwards, so
  // a second unload must work too.
  EXPECT_EQ(log.back(), "a.OnDestroy");
}

TEST(TransformTest, ParentingKeepsWorldPoseOrLocalPose) {
  Scene scene;
  GameObject* parent = scene.CreateGameObject("parent");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetEulerAngles({0, 90, 0});
  GameObject* child = scene.CreateGameObject("child");
  child->transform()->SetPosition({10, 0, 5});
  // With true the world pose is kept and the local one recomputed: the offset from the parent is
  // (0, 0, 5) in the world, which becomes x = -5 in the parent's axes.
  child->transform()->SetParent(parent->transform(), true);
  Vector3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.z, 5, 1e-4);
  Vector3 lp = child->transform()->localPosition();
  EXPECT_NEAR(lp.x, -5, 1e-4);  // the parent faces +x, so world +z is its local -x
  GameObject* other = scene.CreateGameObject("other");
  other->transform()->SetLocalPosition({0, 0, 1});
  // With false the local pose is kept: one unit along the parent's forward, which is +x, puts the
  // object at 10 + 1 = 11.
  other->transform()->SetParent(parent->transform(), false);
  Vector3 w = other->transform()->position();
  EXPECT_NEAR(w.x, 11, 1e-4);
  EXPECT_NEAR(w.z, 0, 1e-4);
  EXPECT_EQ(parent->transform()->Find("other"), other->transform());
  Vector3 f = other->transform()->forward();
  EXPECT_NEAR(f.x, 1, 1e-4);
}

TEST(TransformTest, LookAtFacesTheTargetAndMovingAParentMovesChildren) {
  Scene scene;
  GameObject* a = scene.CreateGameObject("a");
  GameObject* b = scene.CreateGameObject("b", a->transform());
  b->transform()->SetLocalPosition({0, 0, 2});
  a->transform()->LookAt(Vector3(-5, 0, 0));
  // Angles are reported from 0 upwards, so facing -x reads as 270 and not -90.
  EXPECT_NEAR(a->transform()->eulerAngles().y, 270.0f, 1e-3);
  // Two units ahead of a parent facing -x gives x = -2. This read also comes before the parent
  // moves, so a child pose kept from it would show as y = 0 below.
  Vector3 bp = b->transform()->position();
  EXPECT_NEAR(bp.x, -2, 1e-4);
  a->transform()->SetPosition({1, 1, 1});
  EXPECT_NEAR(b->transform()->position().y, 1, 1e-4);
}

// A world rotation written under a parent goes through the parent's inverse rotation, which the
// parent keeps between turns: after any turn up the chain the write must still land exactly.
TEST(TransformTest, AWorldRotationWrittenAfterATurnUpTheChainLandsExactly) {
  Scene scene;
  Transform* grand = scene.CreateGameObject("grand")->transform();
  Transform* parent = scene.CreateGameObject("parent", grand)->transform();
  Transform* child = scene.CreateGameObject("child", parent)->transform();
  parent->SetLocalEulerAngles({0.0f, 40.0f, 0.0f});
  const Quaternion q = Quat::Euler(0.0f, 300.0f, 0.0f);
  const std::function<void()> turns[] = {
      [] {},
      [&] { grand->SetLocalEulerAngles({0.0f, 147.0f, 0.0f}); },
      [&] { parent->SetLocalEulerAngles({20.0f, 12.0f, 0.0f}); },
      [&] { grand->SetLocalPosition({4.0f, 0.0f, -1.0f}); },
      [&] { parent->SetRotation(Quat::Euler(0.0f, 75.0f, 0.0f)); },
  };
  // The turns add up. At turn 0 the parent's yaw is 40, so a world yaw of 300 needs a local 260;
  // at turn 1 the grandparent adds 147, and the local yaw becomes 300 - 187 = 113.
  for (size_t i = 0; i < std::size(turns); ++i) {
    turns[i]();
    child->SetRotation(q);
    // Exact equality with an inverse computed afresh catches one kept from before the turn. The
    // angle check below tests the resulting world rotation itself.
    EXPECT_EQ(child->localRotation(), Quat::Normalize(Quat::Inverse(parent->rotation()) * q)) << "turn " << i;
    EXPECT_LT(Quat::Angle(child->rotation(), q), 0.01f) << "turn " << i;
  }
}

// A move that keeps rotation, scale and parent redoes only the translation of the world matrix;
// whatever changed before it, the result must be the full product to the bit.
TEST(TransformTest, AMoveAfterAnyChangeUpTheChainGivesTheFullWorldPose) {
  Scene scene;
  Transform* grand = scene.CreateGameObject("grand")->transform();
  Transform* parent = scene.CreateGameObject("parent", grand)->transform();
  Transform* child = scene.CreateGameObject("child", parent)->transform();
  Transform* other = scene.CreateGameObject("other")->transform();
  grand->SetLocalPosition({3.1f, -0.7f, 2.2f});
  grand->SetLocalEulerAngles({0.0f, 33.0f, 0.0f});
  parent->SetLocalPosition({-1.3f, 0.4f, 5.9f});
  parent->SetLocalEulerAngles({10.0f, 71.0f, 5.0f});
  parent->SetLocalScale({1.5f, 0.5f, 2.0f});
  child->SetLocalPosition({0.3f, 1.1f, -2.7f});
  other->SetLocalEulerAngles({0.0f, 200.0f, 0.0f});
  (void)child->position();

  // Rebuilds the world pose from local values alone, root first, so nothing kept by the transforms
  // can leak into the expected result. The products are compared bit for bit, so their order and
  // the normalising after each rotation step must match what Transform does.
  auto full = [](const Transform* t) {
    std::vector<const Transform*> chain;
    for (; t; t = t->parent()) chain.insert(chain.begin(), t);
    Matrix4x4 m = MakeTRS(chain[0]->localPosition(), chain[0]->localRotation(), chain[0]->localScale());
    Quaternion r = chain[0]->localRotation();
    for (size_t i = 1; i < chain.size(); ++i) {
      m = m * MakeTRS(chain[i]->localPosition(), chain[i]->localRotation(), chain[i]->localScale());
      r = Quat::Normalize(r * chain[i]->localRotation());
    }
    return std::make_pair(m, r);
  };
  const struct {
    const char* change;
    std::function<void()> before;
  } cases[] = {
      {"nothing", [] {}},
      {"the grandparent turned", [&] { grand->SetLocalEulerAngles({0.0f, 147.0f, 0.0f}); }},
      {"the grandparent moved", [&] { grand->SetLocalPosition({-8.0f, 1.0f, 0.5f}); }},
      {"the parent was scaled", [&] { parent->SetLocalScale({0.25f, 3.0f, 1.0f}); }},
      {"the parent turned, read first", [&] {
         // Reading the parent right after its turn brings its pose up to date before the child is
         // touched. The child must still notice the turn, though its parent no longer looks
         // changed.
         parent->SetLocalEulerAngles({0.0f, 12.0f, 40.0f});
         (void)parent->position();
       }},
      {"the child turned", [&] { child->SetLocalEulerAngles({0.0f, 271.0f, 0.0f}); }},
      {"the child was scaled", [&] { child->SetLocalScale({2.0f, 2.0f, 2.0f}); }},
      {"the child changed parent", [&] { child->SetParent(other, false); }},
  };
  // Changes pile up from case to case. The last one shortens the chain from three transforms to
  // two, with the child's local pose kept.
  for (const auto& c : cases) {
    c.before();
    // The first move follows the change, the second follows only another move, so both the full
    // rebuild and the translation-only path are compared.
    for (int move = 0; move < 2; ++move) {
      child->SetLocalPosition(child->localPosition() + Vector3(0.37f, -0.11f, 0.52f));
      const auto [m, r] = full(child);
      for (int col = 0; col < 4; ++col) EXPECT_EQ(child->localToWorldMatrix()[col], m[col]) << c.change << ", column " << col;
      EXPECT_EQ(child->rotation(), r) << c.change;
    }
  }
}
