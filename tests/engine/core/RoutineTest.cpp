// Timed routines: the steps before the first wait run inside the starting
// call; game-second waits follow the time scale; physics-step waits, routine
// ends and completions resume them; StopRoutine and deactivation stop them.
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneService.h"

namespace engine::testing {
namespace {

// One list shared by the component, its routines and the service, so the order of entries shows
// the order of events among them.
std::vector<std::string>& trace() {
  static std::vector<std::string> t;
  return t;
}

class Scripted : public Component {
 public:
  std::vector<double> resumedAt;  // game time at each resumption
  int stepHooks = 0;
  bool finished = false;

  Routine Seconds(double s) {
    trace().push_back("before");
    co_await WaitSeconds(s);
    resumedAt.push_back(Time::time());
    trace().push_back("after");
    finished = true;
  }
  Routine NoWait() {
    trace().push_back("all at once");
    finished = true;
    // Without a co_ keyword the function would not be a coroutine.
    co_return;
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame();
      // Holds frame numbers here, not game time.
      resumedAt.push_back(static_cast<double>(Time::frameCount()));
    }
    finished = true;
  }
  Routine Steps(int n) {
    for (int i = 0; i < n; ++i) {
      co_await WaitPhysicsStep();
      // The number is read on resuming, so it tells whether this step's hook has already counted.
      trace().push_back("step waiter " + std::to_string(stepHooks));
    }
    finished = true;
  }
  Routine Outer(double innerSeconds) {
    trace().push_back("outer start");
    RoutineHandle inner = StartRoutine(Seconds(innerSeconds));
    co_await inner;
    trace().push_back("outer after inner at " + std::to_string(inner.IsRunning()));
    resumedAt.push_back(Time::time());
  }
  // Takes the handle by value: the parameter lives as long as the routine, which goes on after the
  // starting call has returned.
  Routine AwaitHandle(RoutineHandle h) {
    co_await h;
    trace().push_back("awaited");
  }
  Routine AwaitCompletion(Completion c) {
    co_await c;
    trace().push_back("completed");
  }
  Routine Throws() {
    // The wait moves the throw out of the starting call and into a later frame.
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  bool traceSteps = false;
  void OnPhysicsStep() override {
    ++stepHooks;
    if (traceSteps) trace().push_back("hook " + std::to_string(stepHooks));
  }
};

// Starts a next-frame wait from its frame hook, once.
class FrameStarter : public Component {
 public:
  bool started = false;
  uint64_t startFrame = 0, resumeFrame = 0;
  void OnFrame() override {
    if (started) return;
    started = true;
    startFrame = Time::frameCount();
    StartRoutine(Wait());
  }
  Routine Wait() {
    co_await NextFrame();
    resumeFrame = Time::frameCount();
  }
};

class StepLogService : public SceneService {
 public:
  using SceneService::SceneService;
  void StepPhysics(float dt) override { trace().push_back("service " + std::to_string(dt)); }
};

class RoutineTest : public EngineFixture {
 protected:
  // The frame at the end lets the component start before a test begins. It also leaves 1/60 s in
  // the step accumulator and moves game time on, so tests measure from a noted start.
  void SetUp() override {
    EngineFixture::SetUp();
    trace().clear();
    Scene& s = Empty();
    owner = &s.CreateObject("Owner").AddComponent<Scripted>();
    Frame::Run(1.0f / 60);  // starts
  }
  Scripted* owner = nullptr;
};

TEST_F(RoutineTest, StepsBeforeTheFirstWaitRunInsideTheStartingCall) {
  RoutineHandle h = owner->StartRoutine(owner->Seconds(0.1));
  EXPECT_EQ(trace(), std::vector<std::string>{"before"});
  EXPECT_TRUE(h.IsRunning());
  RoutineHandle done = owner->StartRoutine(owner->NoWait());
  EXPECT_TRUE(owner->finished);
  // A handle has two states to ask: IsRunning turns false at the end, while the handle itself
  // stays true because a routine was started.
  EXPECT_FALSE(done.IsRunning());
  EXPECT_TRUE(done);  // it did start
  EXPECT_EQ(SceneManager::activeScene()->runningRoutineCount(), 1u);
}

TEST_F(RoutineTest, WaitSecondsFollowsGameTimeAndStopsWhilePaused) {
  const double start = Time::time();
  owner->StartRoutine(owner->Seconds(0.5));
  RunFrames(29);  // 0.483 s
  EXPECT_FALSE(owner->finished);
  Time::SetTimeScale(0);
  // Two seconds of real time, well past what the wait had left.
  RunFrames(120);
  EXPECT_FALSE(owner->finished);
  EXPECT_NEAR(Time::time() - start, 29.0 / 60, 1e-5);
  Time::SetTimeScale(1);
  Frame::Run(1.0f / 60);  // 0.500 s of game time
  ASSERT_TRUE(owner->finished);
  // The wait ends in the first frame that reaches 0.5 s, so it may be late by less than a frame;
  // 1e-6 allows for rounding.
  EXPECT_GE(owner->resumedAt[0] - start, 0.5 - 1e-6);
  EXPECT_LT(owner->resumedAt[0] - start, 0.5 + 1.0 / 60);
}

TEST_F(RoutineTest, WaitSecondsAtHalfSpeedTakesTwiceTheFrames) {
  Time::SetTimeScale(0.5f);
  owner->StartRoutine(owner->Seconds(0.25));
  int frames = 0;
  while (!owner->finished && frames < 200) {
    Frame::Run(1.0f / 60);
    ++frames;
  }
  // Each frame adds 1/120 s of game time, and 0.25 s takes 30 of them.
  EXPECT_EQ(frames, 30);
}

TEST_F(RoutineTest, NextFrameStartedInAFrameHookResumesInTheFollowingFrame) {
  FrameStarter& f = SceneManager::activeScene()->CreateObject("F").AddComponent<FrameStarter>();
  RunFrames(3);
  ASSERT_TRUE(f.started);
  EXPECT_EQ(f.resumeFrame, f.startFrame + 1);

  owner->StartRoutine(owner->Frames(3));
  uint64_t at = Time::frameCount();
  RunFrames(5);
  // The routine starts between frames, so the first resumption is in the very next one.
  EXPECT_EQ(owner->resumedAt, (std::vector<double>{double(at + 1), double(at + 2), double(at + 3)}));
}

TEST_F(RoutineTest, WaitPhysicsStepResumesAfterTheStepHooksAndBeforeServices) {
  SceneManager::activeScene()->Service<StepLogService>();
  owner->traceSteps = true;
  owner->stepHooks = 0;
  owner->StartRoutine(owner->Steps(2));
  // SetUp's frame left 1/60 s here; with it, 0.05 s would make 0.067 s and three steps instead of
  // two.
  Frame::Reset();     // an empty step accumulator
  Frame::Run(0.05f);  // two steps, 0.01 s left over
  std::string service = "service " + std::to_string(0.02f);
  EXPECT_EQ(trace(),
            (std::vector<std::string>{"hook 1", "step waiter 1", service, "hook 2", "step waiter 2", service}));
  EXPECT_TRUE(owner->finished);

  Time::SetTimeScale(0);  // paused: no steps, no step waiters
  owner->StartRoutine(owner->Steps(1));
  trace().clear();
  RunFrames(30);
  EXPECT_TRUE(trace().empty());
  Time::SetTimeScale(1);
  // With the 0.01 s left from before, 0.03 s makes one step.
  Frame::Run(0.02f);  // one step
  EXPECT_EQ(trace(), (std::vector<std::string>{"hook 3", "step waiter 3", service}));
}

TEST_F(RoutineTest, ARoutineAwaitsAnotherRoutinesEnd) {
  owner->StartRoutine(owner->Outer(0.2));
  EXPECT_EQ(trace(), (std::vector<std::string>{"outer start", "before"}));
  RunFrames(11);  // 0.183 s
  EXPECT_EQ(trace().size(), 2u);
  // The wait is due in the twelfth frame, at 0.2 s; the two further frames leave room for the
  // outer routine to resume a frame later.
  RunFrames(3);
  ASSERT_EQ(trace().size(), 4u);
  EXPECT_EQ(trace()[2], "after");
  EXPECT_EQ(trace()[3], "outer after inner at 0");
  ASSERT_EQ(owner->resumedAt.size(), 2u);
  EXPECT_LE(owner->resumedAt[1] - owner->resumedAt[0], 1.0 / 60 + 1e-9);  // within a frame of the end

  // Awaiting a routine that already ended goes straight on.
  RoutineHandle ended = owner->StartRoutine(owner->NoWait());
  trace().clear();
  owner->StartRoutine(owner->AwaitHandle(ended));
  EXPECT_EQ(trace(), (std::vector<std::string>{"awaited"}));
}

TEST_F(RoutineTest, StopRoutineEndsItAndWakesItsAwaiters) {
  RoutineHandle h = owner->StartRoutine(owner->Seconds(0.1));
  owner->StartRoutine(owner->AwaitHandle(h));
  owner->StopRoutine(h);
  owner->StopRoutine(h);  // twice is harmless
  EXPECT_FALSE(h.IsRunning());
  // 0.33 s, so the 0.1 s wait would have ended by now if the stop had not held.
  RunFrames(20);
  EXPECT_FALSE(owner->finished);
  EXPECT_EQ(trace(), (std::vector<std::string>{"before", "awaited"}));
  EXPECT_EQ(SceneManager::activeScene()->runningRoutineCount(), 0u);
  owner->StopRoutine(RoutineHandle{});  // an empty handle stops nothing
}

TEST_F(RoutineTest, ACompletionResumesItsAwaiters) {
  Completion c;
  owner->StartRoutine(owner->AwaitCompletion(c));
  owner->StartRoutine(owner->AwaitCompletion(c));
  RunFrames(3);
  EXPECT_TRUE(trace().empty());
  // The routines hold copies of c, so completing this one has to reach state the copies share.
  c.Complete();
  Frame::Run(1.0f / 60);
  EXPECT_EQ(trace(), (std::vector<std::string>{"completed", "completed"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndAnInactiveObjectCannotStartOne) {
  RoutineHandle h = owner->StartRoutine(owner->Seconds(0.1));
  owner->gameObject().SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  RoutineHandle refused = owner->StartRoutine(owner->Seconds(0.1));
  // Unlike the handle of a routine that ended at once, a refused one is false, and the refusal is
  // reported.
  EXPECT_FALSE(refused);
  EXPECT_EQ(reported.size(), 1u);
  owner->gameObject().SetActive(true);
  RunFrames(20);
  EXPECT_FALSE(owner->finished);
  // One entry: the refused routine did not run even its first part, and switching the object on
  // again does not bring the stopped one back.
  EXPECT_EQ(trace(), std::vector<std::string>{"before"});
}

TEST_F(RoutineTest, AThrowingRoutineIsReportedAndOthersGoOn) {
  owner->StartRoutine(owner->Throws());
  owner->StartRoutine(owner->Frames(2));
  // Throws fails in the first of these frames; Frames, started after it, still gets its two.
  RunFrames(3);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("boom"), std::string::npos);
  EXPECT_TRUE(owner->finished);
}

}  // namespace
}  // namespace engine::testing
