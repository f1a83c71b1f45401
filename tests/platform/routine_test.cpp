/*
 * Pins down when coroutines start, resume and die, by letting small routines write to a log and
 * comparing it after a known number of frames. Recorder holds most of the routines, and
 * RoutineTest gives each test a fresh one on its own object. Entries tagged with the frame count
 * show the exact frame of a resumption, while the count of living locals shows whether a stopped
 * coroutine was destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/time.hpp"
#include "support/scene_fixture.hpp"

namespace {
struct Recorder : Behaviour {
  std::vector<std::string> log;
  int alive = 0;  // locals that are still constructed

  // Lives inside a coroutine's frame, so its destructor runs either when the routine finishes or
  // when the suspended frame is destroyed. A stopped routine that leaked its frame would leave
  // alive above zero.
  struct Guard {
    Recorder* r;
    explicit Guard(Recorder* rec) : r(rec) { ++r->alive; }
    ~Guard() { --r->alive; }
  };

  Routine Steps() {
    log.push_back("step0");
    co_await NextFrame{};
    log.push_back("step1");
    co_await NextFrame{};
    log.push_back("step2");
  }
  Routine Wait(double s) {
    Guard g(this);
    co_await Seconds(s);
    log.push_back("waited@" + std::to_string(Time::frameCount));
  }
  Routine WaitReal(double s) {
    co_await RealSeconds(s);
    log.push_back("real@" + std::to_string(Time::frameCount));
  }
  Routine Inner() {
    log.push_back("inner-start");
    co_await NextFrame{};
    log.push_back("inner-end@" + std::to_string(Time::frameCount));
  }
  Routine Instant() {
    log.push_back("instant");
    // The co_return is what makes this a coroutine at all; it ends without ever suspending.
    co_return;
  }
  Routine Outer() {
    log.push_back("outer-start");
    co_await Inner();
    log.push_back("outer-after-inner@" + std::to_string(Time::frameCount));
    co_await Instant();
    log.push_back("outer-after-instant@" + std::to_string(Time::frameCount));
  }
  bool flag = false;
  Routine SetsFlagFirst() {
    flag = true;
    co_await NextFrame{};
  }
  Routine StopsItself() {
    log.push_back("before-stop");
    // Called from inside the running coroutine, whose frame cannot be freed while its own code is
    // still executing. The next log line shows that control comes back here.
    StopAllCoroutines();
    log.push_back("runs-on");
    co_await NextFrame{};
    log.push_back("never");
  }
  bool gate = false;
  Routine WaitsUntil() {
    // The lambda reads gate through this at each check, so a change made after the wait began is
    // seen.
    co_await Until([this] { return gate; });
    log.push_back("until@" + std::to_string(Time::frameCount));
  }
};

// Starts one routine from Start and one from its first Update.
struct StartsRoutinesInItsFrame : Behaviour {
  std::vector<std::string> log;
  bool startedInUpdate = false;
  // The tag is taken by value so that it is kept in the coroutine frame; a reference to the
  // caller's temporary would dangle after the first suspension.
  Routine Tagged(std::string tag) {
    log.push_back(tag + "0");
    co_await NextFrame{};
    log.push_back(tag + "1");
  }
  void Start() override { StartCoroutine(Tagged("start")); }
  void Update() override {
    if (startedInUpdate) return;
    startedInUpdate = true;
    StartCoroutine(Tagged("update"));
  }
};
}  // namespace

class RoutineTest : public SceneTest {
 protected:
  Recorder* rec = nullptr;
  void SetUp() override { rec = scene().CreateGameObject("rec")->AddComponent<Recorder>(); }
};

TEST_F(RoutineTest, StartRunsToTheFirstSuspensionThenOneStepPerFrame) {
  rec->StartCoroutine(rec->SetsFlagFirst());
  EXPECT_TRUE(rec->flag);  // visible to the caller's next line
  rec->StartCoroutine(rec->Steps());
  EXPECT_EQ(rec->log, (std::vector<std::string>{"step0"}));
  Frames(1);
  EXPECT_EQ(rec->log.back(), "step1");
  Frames(1);
  EXPECT_EQ(rec->log.back(), "step2");
  Frames(3);
  EXPECT_EQ(rec->log.size(), 3u);
}

TEST_F(RoutineTest, SecondsResumesOnFirstFrameAtOrAfterTheDeadline) {
  rec->StartCoroutine(rec->Wait(0.1));  // frames are 1/60 s: 0.1 s is reached on frame 6
  Frames(5);
  EXPECT_TRUE(rec->log.empty());
  Frames(1);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"waited@6"}));
}

TEST_F(RoutineTest, GameSecondsFreezeUnderTimeScaleZeroRealSecondsDoNot) {
  Time::timeScale = 0.0f;
  rec->StartCoroutine(rec->Wait(0.05));
  rec->StartCoroutine(rec->WaitReal(0.05));
  Frames(120);
  // 120 frames are two real seconds, yet game time stood still; 0.05 s at 60 frames a second is
  // frame 3.
  EXPECT_EQ(rec->log, (std::vector<std::string>{"real@3"}));
  Time::timeScale = 1.0f;
  Frames(3);
  // Three more frames supply the 0.05 s of game time that the first routine still lacked.
  EXPECT_EQ(rec->log.size(), 2u);
}

TEST_F(RoutineTest, NestedAwaitResumesTheCallerAsSoonAsTheChildEnds) {
  rec->StartCoroutine(rec->Outer());
  EXPECT_EQ(rec->log, (std::vector<std::string>{"outer-start", "inner-start"}));
  Frames(1);
  // Everything after the child's end happens within frame 1: the caller goes on at once, and
  // awaiting a routine that never suspends costs no extra frame.
  EXPECT_EQ(rec->log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end@1", "outer-after-inner@1",
                                                "instant", "outer-after-instant@1"}));
}

TEST_F(RoutineTest, StopByHandleAndStopAllDestroyLocals) {
  RoutineHandle a = rec->StartCoroutine(rec->Wait(1.0));
  RoutineHandle b = rec->StartCoroutine(rec->Wait(1.0));
  // Both routines have already run up to their wait inside StartCoroutine, so both guards exist
  // before any frame.
  EXPECT_EQ(rec->alive, 2);
  rec->StopCoroutine(a);
  EXPECT_EQ(rec->alive, 1);
  EXPECT_FALSE(rec->IsRunning(a));
  EXPECT_TRUE(rec->IsRunning(b));
  rec->StopAllCoroutines();
  EXPECT_EQ(rec->alive, 0);
  Frames(120);
  EXPECT_TRUE(rec->log.empty());
}

TEST_F(RoutineTest, HidingTheObjectOrAnAncestorStopsItsRoutines) {
  GameObject* parent = scene().CreateGameObject("parent");
  rec->transform()->SetParent(parent->transform());
  rec->StartCoroutine(rec->Wait(0.1));
  parent->SetActive(false);
  // The frame is destroyed within SetActive itself, with no frame run in between. Showing the
  // parent again below does not bring the routine back.
  EXPECT_EQ(rec->alive, 0);
  parent->SetActive(true);
  Frames(30);
  EXPECT_TRUE(rec->log.empty());
  // A hidden object starts nothing.
  rec->gameObject()->SetActive(false);
  EXPECT_FALSE(rec->StartCoroutine(rec->Wait(0.1)));
}

TEST_F(RoutineTest, ARoutineThatStopsItsOwnerRunsToItsNextSuspensionThenIsGone) {
  rec->StartCoroutine(rec->StopsItself());
  Frames(3);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"before-stop", "runs-on"}));
  // An empty log alone would not tell a removed routine from one suspended for good, so the
  // scene's own count is checked too.
  EXPECT_EQ(scene().runningRoutineCount(), 0);
}

TEST_F(RoutineTest, UntilWaitsForThePredicateOnALaterFrame) {
  rec->gate = true;
  rec->StartCoroutine(rec->WaitsUntil());
  EXPECT_TRUE(rec->log.empty());  // never resumed in the frame it waited
  Frames(1);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"until@1"}));
}

TEST_F(RoutineTest, ARoutineStartedInStartOrUpdateFirstResumesOnTheNextFrame) {
  auto* starter = scene().CreateGameObject("starter")->AddComponent<StartsRoutinesInItsFrame>();
  Frames(1);
  // Start and Update both run in this frame, and neither new routine is resumed before it ends.
  // The next frame resumes them in the order they were started.
  EXPECT_EQ(starter->log, (std::vector<std::string>{"start0", "update0"}));
  Frames(1);
  EXPECT_EQ(starter->log, (std::vector<std::string>{"start0", "update0", "start1", "update1"}));
}
