// The frame: its stages in order (starts, physics steps with their services,
// frame hooks, routines, tweens, late hooks, destruction, scene loads) and
// Time — scaled and unscaled deltas, the clamp, steps per second.
#include "engine/app/Frame.h"

#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/SceneService.h"
#include "engine/core/TypeRegistry.h"

namespace engine::testing {
namespace {

// Records what each stage of a frame does in one shared list and compares that list with the
// expected order. StageProbe writes the component hooks and its routine, and asks its scene for
// StageService, which writes the service stages between them. The list is a function-local static
// that outlives scenes and tests, so the fixture clears it before each test. The other tests check
// Time by calling BeginFrame directly, count physics steps with StepCounter, and check which
// probes get the quit hook.
std::vector<std::string>& stages() {
  static std::vector<std::string> s;
  return s;
}

class StageService : public SceneService {
 public:
  using SceneService::SceneService;
  // Carries the scene's name because the order test sees two scenes load, each with its own
  // service.
  void OnSceneLoaded() override { stages().push_back(scene().name() + " service.loaded"); }
  void StepPhysics(float) override { stages().push_back("service.step"); }
  void AdvanceTweens(float) override { stages().push_back("service.tweens"); }
  void EndFrame() override { stages().push_back("service.end"); }
};

class StageProbe : public Component {
 public:
  int frame = 0;
  int quits = 0;
  // Ends in a space so that entries read as "main create".
  std::string id() const { return gameObject().name() + " "; }
  void OnCreate() override {
    stages().push_back(id() + "create");
    // The request brings the service into being. Both probes of the first scene ask for it, yet
    // each service stage is logged once per frame, so they share one.
    scene().Service<StageService>();
  }
  void OnStart() override {
    stages().push_back(id() + "start");
    StartRoutine(EveryFrame());
  }
  void OnPhysicsStep() override { stages().push_back(id() + "step"); }
  void OnFrame() override { stages().push_back(id() + "frame"); }
  void OnLateFrame() override {
    stages().push_back(id() + "late");
    // Both probes count their late hooks, but only main acts, and only on its second frame. It
    // destroys doomed before that object's own late hook is due, and the scene load it asks for
    // waits until the frame is over.
    if (++frame == 2 && gameObject().name() == "main") {
      scene().Destroy(*scene().FindObject("doomed"));
      SceneManager::LoadScene("Next");
    }
  }
  void OnDestroy() override { stages().push_back(id() + "destroy"); }
  void OnQuit() override { ++quits; }
  // Waits before it writes, so the frame that starts the routine logs nothing and the first entry
  // comes one frame later.
  Routine EveryFrame() {
    for (;;) {
      co_await NextFrame();
      stages().push_back(id() + "routine");
    }
  }
};

class FrameTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TypeRegistry::Register<StageProbe>("TestStageProbe");
    stages().clear();
  }
};

TEST_F(FrameTest, StagesRunInOrder) {
  // Has to exist before the frame that loads Next, because it installs the folder where that scene
  // is looked up.
  TempAssets assets;
  assets.Write("scenes/Next.json",
               R"({ "objects": [ { "id": "next", "components": [ { "type": "TestStageProbe" } ] } ] })");
  Load(R"({ "scene": "First", "objects": [
    { "id": "main", "components": [ { "type": "TestStageProbe" } ] },
    { "id": "doomed", "components": [ { "type": "TestStageProbe" } ] } ] })");
  // Creation hooks run inside Load, before any frame, and the service hears of the load after both
  // objects are created.
  EXPECT_EQ(stages(), (std::vector<std::string>{"main create", "doomed create", "First service.loaded"}));
  stages().clear();

  Frame::Run(0.02f);  // exactly one physics step per frame
  EXPECT_EQ(stages(), (std::vector<std::string>{"main start", "doomed start", "main step", "doomed step",
                                                "service.step", "main frame", "doomed frame", "service.tweens",
                                                "main late", "doomed late", "service.end"}));
  stages().clear();
  Frame::Run(0.02f);
  // No starts this time, and the routines show up between the frame hooks and the tweens. "doomed
  // late" is missing because doomed was destroyed in main's late hook. The old scene goes after
  // "service.end", and only then is the new one created.
  EXPECT_EQ(stages(), (std::vector<std::string>{"main step", "doomed step", "service.step", "main frame",
                                                "doomed frame", "main routine", "doomed routine", "service.tweens",
                                                "main late", "doomed destroy",  // destroyed at the call
                                                "service.end", "main destroy", "next create", "Next service.loaded"}));
  EXPECT_EQ(SceneManager::activeSceneName(), "Next");
}

TEST_F(FrameTest, TimeScalesClampsAndCounts) {
  Time::BeginFrame(0.5f);  // a stall
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::kMaxDelta);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
  Time::SetTimeScale(2);
  Time::BeginFrame(0.05f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
  // A negative delta counts as zero time, but still as a frame.
  Time::BeginFrame(-1);
  EXPECT_EQ(Time::deltaTime(), 0);
  Time::SetTimeScale(-3);
  EXPECT_EQ(Time::timeScale(), 0);
  Time::BeginFrame(0.05f);
  EXPECT_EQ(Time::deltaTime(), 0);
  // Game time is 0.1 + 0.1 + 0 + 0 and unscaled time 0.1 + 0.05 + 0 + 0.05: the same sum by
  // different ways.
  EXPECT_NEAR(Time::time(), 0.2, 1e-6);
  EXPECT_NEAR(Time::unscaledTime(), 0.2, 1e-6);
  EXPECT_EQ(Time::frameCount(), 4u);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  Time::Reset();
  EXPECT_EQ(Time::time(), 0);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Time::frameCount(), 0u);
}

class StepCounter : public Component {
 public:
  int steps = 0, frames = 0;
  void OnPhysicsStep() override { ++steps; }
  void OnFrame() override { ++frames; }
};

TEST_F(FrameTest, FiftyStepsPerGameSecondWhateverTheFrameRate) {
  StepCounter& c = Empty().CreateObject("c").AddComponent<StepCounter>();
  // A frame of 1/60 s is shorter than a step of 0.02 s, so leftover time has to carry over from
  // frame to frame to reach 50 steps in one second.
  RunFrames(60, 1.0f / 60);
  EXPECT_EQ(c.steps, 50);
  RunFrames(30, 1.0f / 30);
  EXPECT_EQ(c.steps, 100);
  RunFrames(5, 0.5f);  // clamped to 0.1 s each: 5 steps a frame
  EXPECT_EQ(c.steps, 125);
  // At half speed one real second is 0.5 s of game time, which adds 25 steps.
  Time::SetTimeScale(0.5f);
  RunFrames(60, 1.0f / 60);
  EXPECT_EQ(c.steps, 150);
  Time::SetTimeScale(0);  // paused: frame hooks go on, steps stop
  int frames = c.frames;
  RunFrames(60, 1.0f / 60);
  EXPECT_EQ(c.steps, 150);
  EXPECT_EQ(c.frames, frames + 60);
}

TEST_F(FrameTest, QuitHooksReachEveryCreatedComponent) {
  Scene& s = Load(R"({ "objects": [
    { "id": "a", "components": [ { "type": "TestStageProbe" } ] },
    { "id": "off", "components": [ { "type": "TestStageProbe", "enabled": false } ] },
    { "id": "never", "active": false, "components": [ { "type": "TestStageProbe" } ] } ] })");
  Frame::Run(1.0f / 60);
  s.RunQuitHooks();
  EXPECT_EQ(s.FindById("a")->GetComponent<StageProbe>()->quits, 1);
  // The component is disabled but its object is active, so it was created, and that is enough to
  // get the quit hook.
  EXPECT_EQ(s.FindById("off")->GetComponent<StageProbe>()->quits, 1);
  EXPECT_EQ(s.objects()[2]->GetComponent<StageProbe>()->quits, 0);  // never created, so never quits
}

}  // namespace
}  // namespace engine::testing
