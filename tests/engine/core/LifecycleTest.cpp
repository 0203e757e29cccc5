// Hook order on load and during frames, and activation: SetActive cascades,
// late creation of objects inactive at load, no hooks for inactive objects.
#include <gtest/gtest.h>

#include "engine/content/Fields.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/HookProbe.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace engine::testing {
namespace {

// Reads what OnCreate can see: its own fields and another object of the file.
class CreationPeek : public Component {
 public:
  int value = 0;
  Ref<GameObject> other;
  // Starts at a value that is neither the file's 7 nor the field default 0, so a failed check
  // tells a hook that never ran (-1) from one that ran before the fields were read (0).
  int valueAtCreate = -1;
  bool otherHadProbeAtCreate = false;
  void Describe(Fields& f) override {
    f("value", value);
    f("other", other);
  }
  void OnCreate() override {
    // Both results are taken inside the hook, since by the time Load returns everything exists and
    // a check made then could not tell the order.
    valueAtCreate = value;
    otherHadProbeAtCreate = other && other->GetComponent<HookProbe>();
  }
};

// Deactivates its target from its frame hook.
class Switcher : public Component {
 public:
  Ref<GameObject> target;
  bool on = false;
  void Describe(Fields& f) override {
    f("target", target);
    f("on", on);
  }
  void OnFrame() override {
    if (target) target->SetActive(on);
  }
};

// Makes a new probed object from inside a physics step and a frame hook.
class Spawner : public Component {
 public:
  bool spawnedInStep = false, spawnedInFrame = false;
  void OnPhysicsStep() override {
    if (spawnedInStep) return;
    spawnedInStep = true;
    scene().CreateObject("InStep").AddComponent<HookProbe>();
  }
  void OnFrame() override {
    if (spawnedInFrame) return;
    spawnedInFrame = true;
    scene().CreateObject("InFrame").AddComponent<HookProbe>();
  }
};

// Throws from the hooks its flags name.
class Thrower : public Component {
 public:
  bool inCreate = true, inFrame = true;
  void Describe(Fields& f) override {
    f("inCreate", inCreate);
    f("inFrame", inFrame);
  }
  void OnCreate() override {
    if (inCreate) throw std::runtime_error("bad create");
  }
  void OnFrame() override {
    if (inFrame) throw NoneRefError();
  }
};

// Destroys another object of the file from its creation hook.
class EarlyKiller : public Component {
 public:
  Ref<GameObject> victim;
  void Describe(Fields& f) override { f("victim", victim); }
  // Dereferences the reference without testing it, so the file must give a victim. The hook runs
  // while later objects still wait for their own creation hooks.
  void OnCreate() override { scene().Destroy(*victim); }
};

class LifecycleTest : public EngineFixture {
 protected:
  // The types must be registered before a test calls Load, which looks components up by these
  // names. The log is static and outlives a test, so it is emptied here to drop the entries of the
  // test before.
  void SetUp() override {
    EngineFixture::SetUp();
    HookProbe::Register();
    TypeRegistry::Register<CreationPeek>("TestCreationPeek");
    TypeRegistry::Register<Switcher>("TestSwitcher");
    TypeRegistry::Register<Spawner>("TestSpawner");
    TypeRegistry::Register<Thrower>("TestThrower");
    TypeRegistry::Register<EarlyKiller>("TestEarlyKiller");
    HookProbe::log().clear();
    HookProbe::logFrameHooks = true;
  }
  std::vector<std::string>& log = HookProbe::log();
};

// No frame hook of an object before its OnStart, whatever made it.
void ExpectStartBeforeFrameHooks(const std::vector<std::string>& log) {
  // Goes through the log once, noting names as their OnStart comes by; a frame hook whose name is
  // not noted yet is a failure. Objects are told apart by name alone, so names must be unique in a
  // test. A log without frame hooks passes, so a caller has to check separately that the hooks
  // ran.
  std::vector<std::string> started;
  for (auto& e : log) {
    std::string name = e.substr(0, e.rfind('.'));
    bool isStart = e.ends_with(".OnStart");
    bool isFrameHook = e.ends_with(".OnFrame") || e.ends_with(".OnLateFrame") || e.ends_with(".OnPhysicsStep");
    bool wasStarted = std::find(started.begin(), started.end(), name) != started.end();
    if (isStart) started.push_back(name);
    if (isFrameHook) {
      EXPECT_TRUE(wasStarted) << e << " ran before " << name << ".OnStart";
    }
  }
}

// A1 is a child of A and stands before B, so the expected lists tell parent, child, next sibling
// (A, A1, B) from an order by level (A, B, A1).
const char* kThree = R"({ "scene": "Hooks", "objects": [
  { "id": "A", "components": [ { "type": "TestHookProbe" } ],
    "children": [ { "id": "A1", "components": [ { "type": "TestHookProbe" } ] } ] },
  { "id": "B", "components": [ { "type": "TestHookProbe" } ] } ] })";

TEST_F(LifecycleTest, LoadCreatesAndEnablesEveryObjectBeforeAnyStartThenStartsBeforeStepsAndFrames) {
  Load(kThree);
  EXPECT_EQ(log, (std::vector<std::string>{"A.OnCreate", "A.OnEnable", "A1.OnCreate", "A1.OnEnable", "B.OnCreate",
                                           "B.OnEnable"}));
  log.clear();
  Frame::Run(0.05f);  // two physics steps (0.04 s), 0.01 s left over
  EXPECT_EQ(log, (std::vector<std::string>{"A.OnStart", "A1.OnStart", "B.OnStart",                    //
                                           "A.OnPhysicsStep", "A1.OnPhysicsStep", "B.OnPhysicsStep",  //
                                           "A.OnPhysicsStep", "A1.OnPhysicsStep", "B.OnPhysicsStep",  //
                                           "A.OnFrame", "A1.OnFrame", "B.OnFrame",                    //
                                           "A.OnLateFrame", "A1.OnLateFrame", "B.OnLateFrame"}));
  log.clear();
  Frame::Run(0.01f);  // the left-over 0.01 s makes one more step; no second start
  EXPECT_EQ(Only(log, {"OnStart"}).size(), 0u);
  EXPECT_EQ(Only(log, {"OnPhysicsStep"}).size(), 3u);
}

TEST_F(LifecycleTest, FieldsAndEveryObjectOfTheFileExistWhenCreationHooksRun) {
  // The first object refers to one written after it, so the check fails if references were
  // resolved or components added one object at a time along with the hooks.
  Scene& s = Load(R"({ "objects": [
    { "id": "peek", "components": [ { "type": "TestCreationPeek", "value": 7, "other": "#later" } ] },
    { "id": "later", "components": [ { "type": "TestHookProbe" } ] } ] })");
  auto* peek = s.FindObject("peek")->GetComponent<CreationPeek>();
  EXPECT_EQ(peek->valueAtCreate, 7);
  EXPECT_TRUE(peek->otherHadProbeAtCreate);
}

TEST_F(LifecycleTest, ObjectsMadeDuringAFrameStartBeforeTheirFirstStepOrFrameHook) {
  Load(R"({ "objects": [ { "id": "spawner", "components": [ { "type": "TestSpawner" } ] } ] })");
  for (int i = 0; i < 4; ++i) Frame::Run(0.05f);
  ExpectStartBeforeFrameHooks(log);
  // The one made in the first step starts before the second step of that frame.
  EXPECT_LT(IndexOf(log, "InStep.OnStart"), IndexOf(log, "InStep.OnPhysicsStep"));
  // InFrame is made by the first OnFrame, which follows both steps of the first frame. A step of
  // InStep before that point proves it started within the frame that made it.
  EXPECT_LT(IndexOf(log, "InStep.OnPhysicsStep"), IndexOf(log, "InFrame.OnCreate"));
  // The one made in a frame hook gets no late-frame hook before it started.
  EXPECT_LT(IndexOf(log, "InFrame.OnStart"), IndexOf(log, "InFrame.OnLateFrame"));
  EXPECT_NE(IndexOf(log, "InFrame.OnFrame"), -1);
}

TEST_F(LifecycleTest, ADisabledComponentIsCreatedButGetsNothingElseUntilEnabled) {
  Scene& s =
      Load(R"({ "objects": [ { "id": "D", "components": [ { "type": "TestHookProbe", "enabled": false } ] } ] })");
  RunFrames(5);
  EXPECT_EQ(log, std::vector<std::string>{"D.OnCreate"});
  auto* probe = s.FindObject("D")->GetComponent<HookProbe>();
  log.clear();
  probe->SetEnabled(true);
  // OnEnable is sent inside SetEnabled, while OnStart waits for the next frame.
  EXPECT_EQ(log, std::vector<std::string>{"D.OnEnable"});
  Frame::Run(1.0f / 60);
  // The single step comes from time carried over: six frames of 1/60 s make 0.1 s, or five steps
  // of 0.02 s, and the fifth falls in this sixth frame. Another count of frames above could change
  // this list.
  EXPECT_EQ(log,
            (std::vector<std::string>{"D.OnEnable", "D.OnStart", "D.OnPhysicsStep", "D.OnFrame", "D.OnLateFrame"}));
  log.clear();
  probe->SetEnabled(false);
  RunFrames(3);
  EXPECT_EQ(log, std::vector<std::string>{"D.OnDisable"});
}

const char* kTree = R"({ "objects": [
  { "id": "P", "components": [ { "type": "TestHookProbe" } ], "children": [
    { "id": "C", "components": [ { "type": "TestHookProbe" } ], "children": [
      { "id": "G", "components": [ { "type": "TestHookProbe" } ] } ] } ] } ] })";

TEST_F(LifecycleTest, SetActiveCascadesEnableAndDisableDownTheHierarchy) {
  Scene& s = Load(kTree);
  Frame::Run(1.0f / 60);
  GameObject& p = *s.FindObject("P");
  GameObject& c = *s.FindObject("P/C");
  GameObject& g = *s.FindObject("P/C/G");
  log.clear();

  p.SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "G.OnDisable"}));
  // The two states part here: G's own flag stays on while an ancestor keeps it off.
  EXPECT_FALSE(g.activeInHierarchy());
  EXPECT_TRUE(g.activeSelf());
  log.clear();
  RunFrames(3, 0.05f);
  // The message is built only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(log.empty()) << log.front();  // inactive objects get no hooks at all

  c.SetActive(false);  // already off through its parent: nothing to send
  EXPECT_TRUE(log.empty());
  p.SetActive(true);
  // C's own flag went off while P was off, so the cascade stops at C, and G below it stays off
  // too, though G's own flag is on.
  EXPECT_EQ(log, std::vector<std::string>{"P.OnEnable"});
  EXPECT_FALSE(c.activeInHierarchy());
  log.clear();
  c.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"C.OnEnable", "G.OnEnable"}));
  log.clear();
  Frame::Run(1.0f / 60);
  EXPECT_EQ(Only(log, {"OnStart", "OnCreate"}).size(), 0u);  // both ran once, at load
  EXPECT_EQ(Only(log, {"OnFrame"}), (std::vector<std::string>{"P.OnFrame", "C.OnFrame", "G.OnFrame"}));
}

TEST_F(LifecycleTest, AnObjectInactiveAtLoadIsCreatedWhenFirstActivated) {
  Scene& s = Load(R"({ "objects": [
    { "id": "Off", "active": false, "components": [ { "type": "TestHookProbe" } ], "children": [
      { "id": "Kid", "components": [ { "type": "TestHookProbe" } ] } ] } ] })");
  RunFrames(3, 0.05f);
  EXPECT_TRUE(log.empty());
  // An object that has not been created yet is hidden from both lookups, so the test reaches it
  // through objects() instead.
  EXPECT_TRUE(s.FindAll<HookProbe>().empty());
  EXPECT_EQ(s.FindObject("Off"), nullptr);

  s.objects().front()->SetActive(true);
  // Kid was held back by its parent alone, so activating Off creates and enables it as well, in
  // the same order as at load.
  EXPECT_EQ(log, (std::vector<std::string>{"Off.OnCreate", "Off.OnEnable", "Kid.OnCreate", "Kid.OnEnable"}));
  log.clear();
  Frame::Run(1.0f / 60);
  EXPECT_EQ(Only(log, {"OnStart", "OnFrame"}),
            (std::vector<std::string>{"Off.OnStart", "Kid.OnStart", "Off.OnFrame", "Kid.OnFrame"}));
  EXPECT_EQ(s.FindAll<HookProbe>().size(), 2u);
}

TEST_F(LifecycleTest, AnObjectSwitchedOffByAnEarlierFrameHookMissesThatFramesHooks) {
  Scene& s = Load(R"({ "objects": [
    { "id": "S", "components": [ { "type": "TestSwitcher", "target": "#T" } ] },
    { "id": "T", "components": [ { "type": "TestHookProbe" } ] } ] })");
  auto* t = s.FindObject("T")->GetComponent<HookProbe>();
  Frame::Run(1.0f / 60);
  // S stands before T and switches it off in its own OnFrame, so T is off when its turn comes;
  // T.OnDisable then ends the log, with no late hook after it.
  EXPECT_EQ(t->frames, 0);
  EXPECT_EQ(Only(log, {"OnLateFrame"}).size(), 0u);
  EXPECT_EQ(log.back(), "T.OnDisable");
}

TEST_F(LifecycleTest, AStartedObjectSwitchedBackOnByAnEarlierFrameHookGetsThatFramesHooks) {
  Scene& s = Load(R"({ "objects": [
    { "id": "S", "components": [ { "type": "TestSwitcher", "target": "#T", "on": true } ] },
    { "id": "T", "components": [ { "type": "TestHookProbe" } ] } ] })");
  auto* t = s.FindObject("T")->GetComponent<HookProbe>();
  Frame::Run(1.0f / 60);
  ASSERT_EQ(t->frames, 1);
  s.FindObject("T")->SetActive(false);
  Frame::Run(1.0f / 60);
  // T enters this frame inactive. S, earlier in the order, switches it on before T's turn, and
  // since T started in the first frame it has no OnStart to wait for.
  EXPECT_EQ(t->frames, 2);
  EXPECT_EQ(Only(log, {"OnLateFrame"}).size(), 2u);
}

TEST_F(LifecycleTest, AThrowingHookIsReportedWithItsComponentAndTheRestGoOn) {
  Load(R"({ "objects": [
    { "id": "T", "components": [ { "type": "TestThrower" }, { "type": "TestHookProbe" } ] },
    { "id": "U", "components": [ { "type": "TestHookProbe" } ] } ] })");
  RunFrames(2);
  // One report from OnCreate at load and one from OnFrame in each of two frames: a throw at
  // creation does not keep the component from its later hooks.
  ASSERT_EQ(reported.size(), 3u);
  EXPECT_EQ(reported[0], "TestThrower on 'T': OnCreate: bad create");
  EXPECT_EQ(reported[1], "TestThrower on 'T': OnFrame: used a reference whose target is none or destroyed");
  // The probe shares object T with the thrower and comes after it, so this shows the hooks going
  // on within an object as well as on to U.
  EXPECT_EQ(Only(log, {"OnFrame"}), (std::vector<std::string>{"T.OnFrame", "U.OnFrame", "T.OnFrame", "U.OnFrame"}));
}

TEST_F(LifecycleTest, AnObjectDestroyedByAnEarlierCreationHookGetsNoHooks) {
  Scene& s = Load(R"({ "objects": [
    { "id": "K", "components": [ { "type": "TestEarlyKiller", "victim": "#V" } ] },
    { "id": "V", "components": [ { "type": "TestHookProbe" } ], "children": [
      { "id": "VC", "components": [ { "type": "TestHookProbe" } ] } ] },
    { "id": "W", "components": [ { "type": "TestHookProbe" } ] } ] })");
  RunFrames(2);
  EXPECT_EQ(IndexOf(log, "V.OnCreate"), -1);
  EXPECT_EQ(IndexOf(log, "VC.OnCreate"), -1);
  EXPECT_EQ(IndexOf(log, "V.OnDestroy"), -1);  // it was never created, so it is not destroyed either
  EXPECT_NE(IndexOf(log, "W.OnFrame"), -1);
  EXPECT_EQ(s.objects().size(), 2u);
}

}  // namespace
}  // namespace engine::testing
