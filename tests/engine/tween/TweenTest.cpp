/*
 * Drives tweens through whole frames of fixed length and checks values, handles, callbacks and
 * waiting routines at chosen frames. A test typically creates transforms in the empty scene from
 * SetUp, starts tweens through Tweens, and keeps the returned handle to ask later whether the
 * tween is active or complete. Frame counts carry the timing: 16 frames are one second, so a
 * half-second tween ends on its 8th frame. Waiter ties tweens to routines by suspending on a
 * handle and recording that it went on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/app/Frame.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/core/EngineFixture.h"

using namespace engine;

namespace {

constexpr float kDt = 0.0625f;  // exact in binary, so frame sums hit the ends exactly

// Assign tween before starting Wait: the routine reads the member when it reaches co_await, and
// StartRoutine gets there at once. A handle assigned later would not be the one waited for.
class Waiter : public Component {
 public:
  Tween tween;
  bool resumed = false;
  double resumedAt = -1;
  Routine Wait() {
    co_await tween;
    resumed = true;
    resumedAt = Time::time();
  }
};

class TweenTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    scene = &Empty();
  }
  static void Frames(int n) { RunFrames(n, kDt); }
  Transform& Object(const std::string& name = "thing") { return scene->CreateObject(name).transform(); }

  Scene* scene = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TweenTest, TransformTweensReachTheirMiddleAndEndValues) {
  Transform& parent = Object("parent");
  parent.SetPosition({10, 0, 0});
  Transform& moved = Object("moved");
  Transform& local = Object("local");
  local.SetParent(&parent, false);
  Transform& xOnly = Object("x");
  xOnly.SetPosition({1, 2, 3});
  Transform& yOnly = Object("y");
  yOnly.SetPosition({1, 2, 3});
  Transform& turned = Object("turned");
  turned.SetAngle(350);
  Transform& spun = Object("spun");
  Transform& scaled = Object("scaled");
  float value = 2;

  Tweens::Move(moved, {4, -8, 0}, 1);
  Tweens::LocalMove(local, {0, 2, 0}, 1);
  Tweens::MoveX(xOnly, 5, 1);
  Tweens::MoveY(yOnly, -2, 1);
  Tweens::Rotate(turned, 30, 1);  // the short way: through 0, not back through 180
  Tweens::RotateBy(spun, {0, 0, 90}, 1);
  Tweens::Scale(scaled, 3, 1);
  // The getter and setter hold a reference to the local value, so it has to outlive the tween;
  // here the tween ends on frame 16, inside the test.
  Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 4, 1);

  Frames(8);  // half way, linear
  ExpectNear(moved.position(), {2, -4, 0});
  // This is a world position: the parent's x of 10 plus the local y, half way from 0 to 2.
  ExpectNear(local.position(), {10, 1, 0});
  ExpectNear(xOnly.position(), {3, 2, 3});
  ExpectNear(yOnly.position(), {1, 0, 3});
  // From 350 to 30 the short way is 40 degrees; half of it gives 370, which reads back as 10.
  EXPECT_NEAR(turned.angle(), 10, 1e-3f);
  EXPECT_NEAR(spun.angle(), 45, 1e-3f);
  ExpectNear(scaled.localScale(), {2, 2, 2});
  EXPECT_FLOAT_EQ(value, 3);

  Frames(8);
  ExpectNear(moved.position(), {4, -8, 0});
  ExpectNear(local.localPosition(), {0, 2, 0});
  ExpectNear(xOnly.position(), {5, 2, 3});
  ExpectNear(yOnly.position(), {1, -2, 3});
  EXPECT_NEAR(turned.angle(), 30, 1e-3f);
  EXPECT_NEAR(spun.angle(), 90, 1e-3f);
  ExpectNear(scaled.localScale(), {3, 3, 3});
  EXPECT_EQ(value, 4);
  // Ended tweens no longer count as active in the scene's runner, including the one on a plain
  // float.
  EXPECT_EQ(scene->Service<TweenRunner>().activeCount(), 0);
}

TEST_F(TweenTest, EaseShapesTheWayAndEndsExactly) {
  Transform& t = Object();
  Tween tween = Tweens::MoveX(t, 10, 1).SetEase(Ease::OutExpo);
  Frames(8);
  // Half way in time, the ease is at 1 − 2^(−5) = 31/32, so x is 9.6875 rather than 5.
  EXPECT_NEAR(t.position().x, 10 * (1 - 1.0f / 32), 1e-3f);
  Frames(8);
  EXPECT_EQ(t.position().x, 10);
  EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, YoyoGoesOutAndBackThenCompletesAtTheStart) {
  Transform& t = Object();
  int completions = 0;
  // Each leg takes 0.5 s, or 8 frames at one unit a frame. Frame 7 is therefore at 7, frame 10 at
  // 8 − 2 = 6, and frame 16 back at 0. The duration is that of one leg, not of the whole trip.
  Tween tween = Tweens::MoveX(t, 8, 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
  Frames(4);
  EXPECT_NEAR(t.position().x, 4, 1e-4f);
  Frames(3);  // 0.4375 s: near the far end
  EXPECT_NEAR(t.position().x, 7, 1e-4f);
  Frames(3);  // 0.625 s: on the way back
  EXPECT_NEAR(t.position().x, 6, 1e-4f);
  EXPECT_TRUE(tween.IsActive());
  Frames(6);  // 1 s: back where it began
  EXPECT_EQ(t.position().x, 0);
  EXPECT_FALSE(tween.IsActive());
  // Completion is reported once for the whole tween, not once per leg.
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RestartLoopsJumpBackToTheStartValue) {
  Transform& t = Object();
  t.SetPosition({2, 0, 0});
  Tween tween = Tweens::MoveX(t, 10, 0.5f).SetLoops(3);
  Frames(10);  // 0.625 s: a quarter into the second play
  // The second play starts again from 2, not from 10: 2 + 8 · ¼ = 4.
  EXPECT_NEAR(t.position().x, 4, 1e-4f);
  // 24 frames are three plays of 8, and the tween rests at its end value instead of jumping back
  // once more.
  Frames(14);
  EXPECT_EQ(t.position().x, 10);
  EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, EndlessLoopsKeepRunning) {
  Transform& spun = Object();
  Tween spin = Tweens::RotateBy(spun, {0, 0, 360}, 1).SetLoops(-1);
  Transform& pulsed = Object("pulsed");
  Tween pulse = Tweens::Scale(pulsed, 2, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
  Frames(16 * 5 + 4);  // five turns and a quarter
  EXPECT_TRUE(spin.IsActive());
  // 5.25 turns are 1890 degrees, which is 90 after taking off the five whole turns.
  EXPECT_NEAR(spun.angle(), 90, 1e-2f);
  EXPECT_TRUE(pulse.IsActive());
  EXPECT_NEAR(pulsed.localScale().x, 1.5f, 1e-3f);  // 10.5 legs: half way back
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompleting) {
  Transform& t = Object();
  Transform& other = Object("other");
  bool completed = false;
  Tween a = Tweens::MoveX(t, 16, 1).OnComplete([&] { completed = true; });
  Tween b = Tweens::Scale(t, 5, 1);
  Tween c = Tweens::MoveX(other, 16, 1);
  Frames(4);
  // The count covers both tweens on this transform, the move and the scale.
  EXPECT_EQ(Tweens::Kill(t), 2);
  Frames(8);
  // 4 of 16 frames: x is 16 · ¼ = 4 and the scale 1 + 4 · ¼ = 2. Both must still hold 8 frames
  // after the kill.
  EXPECT_NEAR(t.position().x, 4, 1e-4f);
  EXPECT_NEAR(t.localScale().x, 2, 1e-4f);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(a.IsComplete());
  EXPECT_TRUE(c.IsActive());  // another target's tween runs on
  EXPECT_NEAR(other.position().x, 12, 1e-4f);

  c.Kill(true);  // completing: jumps to the end and reports it
  // No frame runs between the kill and this check, so the end value is written within the call
  // itself.
  EXPECT_EQ(other.position().x, 16);
  EXPECT_TRUE(c.IsComplete());
}

TEST_F(TweenTest, RoutineResumesWhenTheTweenCompletes) {
  Transform& t = Object();
  auto& waiter = t.gameObject().AddComponent<Waiter>();
  waiter.tween = Tweens::MoveY(t, 1, 0.5f);
  waiter.StartRoutine(waiter.Wait());
  Frames(7);
  EXPECT_FALSE(waiter.resumed);
  Frames(2);  // completes in frame 8; the routine resumes at the next frame's resume stage
  EXPECT_TRUE(waiter.resumed);
  EXPECT_EQ(t.position().y, 1);
}

TEST_F(TweenTest, KilledTweensWaiterResumes) {
  Transform& t = Object();
  auto& waiter = t.gameObject().AddComponent<Waiter>();
  // Endless and far longer than the test, so only the kill can let the routine go on.
  waiter.tween = Tweens::MoveY(t, 1, 10).SetLoops(-1, LoopType::Yoyo);
  waiter.StartRoutine(waiter.Wait());
  Frames(3);
  Tweens::Kill(t);
  Frames(1);
  EXPECT_TRUE(waiter.resumed);
}

TEST_F(TweenTest, AwaitingAnEmptyOrEndedTweenGoesOnAtOnce) {
  Transform& t = Object();
  auto& waiter = t.gameObject().AddComponent<Waiter>();
  waiter.StartRoutine(waiter.Wait());  // default handle
  // No frame has run: StartRoutine carries the routine straight past a wait that has nothing to
  // wait for.
  EXPECT_TRUE(waiter.resumed);
}

TEST_F(TweenTest, TimeScaleZeroHoldsTweensWhileFrameHooksGoOn) {
  Transform& t = Object();
  Tween tween = Tweens::MoveX(t, 1, 0.5f);
  Frames(4);
  Time::SetTimeScale(0);
  // These 20 frames would finish the tween more than twice over if it ran on unscaled time.
  // Afterwards it needs just the 4 frames it had left.
  Frames(20);
  EXPECT_NEAR(t.position().x, 0.5f, 1e-4f);
  EXPECT_TRUE(tween.IsActive());
  Time::SetTimeScale(1);
  Frames(4);
  EXPECT_EQ(t.position().x, 1);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  Transform& t = Object();
  Tween tween = Tweens::MoveX(t, 10, 0.5f).SetDelay(0.25f);
  Frames(2);
  t.SetPosition({2, 0, 0});  // moved during the delay: the tween starts from here
  Frames(2);
  // The delay of 0.25 s uses up exactly 4 frames, so no time is left for movement yet.
  EXPECT_EQ(t.position().x, 2);
  Frames(4);
  // Half way from 2 to 10 is 6; a start value read when the tween was created would give 5.
  EXPECT_NEAR(t.position().x, 6, 1e-4f);
  Frames(4);
  EXPECT_EQ(t.position().x, 10);
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
  Transform& t = Object();
  // The waiter sits on an object of its own, so destroying the target leaves its routine alive to
  // be resumed.
  auto& waiter = Object("waiter").gameObject().AddComponent<Waiter>();
  bool completed = false;
  float value = 0;
  waiter.tween = Tweens::MoveX(t, 1, 1).OnComplete([&] { completed = true; });
  // The last argument ties this tween to the object's lifetime. Its getter and setter touch only a
  // local float, so nothing else links it to the target.
  Tween generic = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1, 1, &t.gameObject());
  waiter.StartRoutine(waiter.Wait());
  Frames(2);
  const size_t errorsBefore = Scene::errorCount();
  scene->Destroy(t.gameObject());
  const float held = value;
  // After 2 frames both tweens had 14 left; 20 more would show a late completion or a changed
  // value.
  Frames(20);
  EXPECT_FALSE(waiter.tween.IsActive());
  EXPECT_FALSE(generic.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_TRUE(waiter.resumed);
  EXPECT_EQ(value, held);
  EXPECT_EQ(Scene::errorCount(), errorsBefore);
}

TEST_F(TweenTest, FaultyCallbackIsReportedAndOthersRunOn) {
  Transform& t = Object();
  const size_t errorsBefore = Scene::errorCount();
  // This throws on frame 4, while the second tween on the same transform still has 4 frames to go.
  // The error count must rise by exactly one, so the callback is not run again.
  Tweens::MoveX(t, 1, 0.25f).OnComplete([] { throw std::runtime_error("boom"); });
  Tween next = Tweens::MoveY(t, 1, 0.5f);
  Frames(8);
  EXPECT_EQ(Scene::errorCount(), errorsBefore + 1);
  EXPECT_EQ(t.position().y, 1);
  EXPECT_TRUE(next.IsComplete());
}

TEST_F(TweenTest, NoTweensRunOnTemplates) {
  Scene holder("templates");
  // The scene is marked before the tween is requested, and the handle comes back already ended.
  // Its completion is done, so a routine awaiting it would not hang, and no runner is created in
  // the holder.
  holder.MarkTemplateHolder();
  GameObject& prototype = holder.CreateObject("prototype");
  Tween tween = Tweens::MoveX(prototype.transform(), 5, 1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_TRUE(tween.completion().done());
  EXPECT_EQ(holder.FindService<TweenRunner>(), nullptr);
}

}  // namespace
