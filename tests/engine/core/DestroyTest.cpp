// Destruction: refs read none at once, hooks and routines stop, the object
// leaves the scene at the end of the frame or after a delay, and a second
// Destroy changes nothing.
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/HookProbe.h"
#include "engine/core/Scene.h"

namespace engine::testing {
namespace {

// Counts frames in a routine that never ends on its own.
class Ticker : public Component {
 public:
  int ticks = 0;
  RoutineHandle handle;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  void OnStart() override { handle = StartRoutine(Tick(alive)); }
  Routine Tick(std::shared_ptr<int> keep) {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
    (void)keep;
  }
};

// Waits for another component's routine to end.
class Waiter : public Component {
 public:
  bool resumed = false;
  void Await(RoutineHandle h) { StartRoutine(Wait(h)); }
  Routine Wait(RoutineHandle h) {
    co_await h;
    resumed = true;
  }
};

// Destroys an object from inside its own frame hook, or another one's.
class Destroyer : public Component {
 public:
  Ref<GameObject> target;
  void OnFrame() override {
    if (GameObject* t = target.Get()) scene().Destroy(*t);
  }
};

// Leaves something behind when it goes, as a dying enemy drops loot.
class Dropper : public Component {
 public:
  static inline int drops = 0;
  void OnDisable() override {
    gameObject().AddComponent<HookProbe>();
    gameObject().AddComponent<HookProbe>();
  }
  void OnDestroy() override {
    ++drops;
    GameObject& loot = scene().CreateObject("Loot");
    loot.AddComponent<HookProbe>();
    if (GameObject* other = scene().FindObject("Other")) scene().Destroy(*other);
  }
};

class DestroyTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    HookProbe::Register();
    HookProbe::log().clear();
    HookProbe::logFrameHooks = false;
  }
  void TearDown() override {
    HookProbe::logFrameHooks = true;
    EngineFixture::TearDown();
  }
  std::vector<std::string>& log = HookProbe::log();
};

TEST_F(DestroyTest, RefsReadNoneAtOnceAndTheObjectLeavesAtTheEndOfTheFrame) {
  Scene& s = Empty();
  GameObject& parent = s.CreateObject("Parent");
  HookProbe& pp = parent.AddComponent<HookProbe>();
  GameObject& child = s.CreateObject("Child", &parent.transform());
  child.AddComponent<HookProbe>();
  GameObject& other = s.CreateObject("Other");
  Frame::Run(1.0f / 60);
  Ref<GameObject> parentRef = parent, childRef = child;
  Ref<HookProbe> probeRef = pp;
  Ref<Transform> childTransform = child.transform();
  log.clear();

  s.Destroy(parent);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(childTransform);
  EXPECT_EQ(probeRef.Get(), nullptr);
  EXPECT_THROW(probeRef->frames, NoneRefError);
  EXPECT_EQ(log,
            (std::vector<std::string>{"Parent.OnDisable", "Parent.OnDestroy", "Child.OnDisable", "Child.OnDestroy"}));
  EXPECT_TRUE(s.FindAll<HookProbe>().empty());
  EXPECT_EQ(s.FindObject("Parent"), nullptr);
  EXPECT_EQ(s.objects().size(), 3u);  // still owned until the sweep

  log.clear();
  Frame::Run(1.0f / 60);
  EXPECT_TRUE(log.empty());
  ASSERT_EQ(s.objects().size(), 1u);
  EXPECT_EQ(s.objects().front().get(), &other);
}

TEST_F(DestroyTest, ADestroyedObjectsRoutinesStopAndTheirFramesAreFreed) {
  Scene& s = Empty();
  GameObject& a = s.CreateObject("A");
  Ticker& t = a.AddComponent<Ticker>();
  Waiter& w = s.CreateObject("W").AddComponent<Waiter>();
  Frame::Run(1.0f / 60);
  ASSERT_TRUE(t.handle.IsRunning());
  w.Await(t.handle);
  RunFrames(3);
  EXPECT_EQ(t.ticks, 4);
  std::weak_ptr<int> frameLocal = t.alive;
  t.alive.reset();
  RoutineHandle h = t.handle;

  s.Destroy(a);
  EXPECT_FALSE(h.IsRunning());
  Frame::Run(1.0f / 60);
  EXPECT_TRUE(w.resumed);             // a stopped routine counts as ended
  EXPECT_TRUE(frameLocal.expired());  // the coroutine frame was destroyed
  EXPECT_EQ(s.runningRoutineCount(), 0u);
  RunFrames(3);
}

TEST_F(DestroyTest, DestroyAfterADelayWaitsForGameTime) {
  Scene& s = Empty();
  GameObject& o = s.CreateObject("Late");
  o.AddComponent<HookProbe>();
  Ref<GameObject> ref = o;
  s.Destroy(o, 0.5f);
  EXPECT_TRUE(ref);
  RunFrames(5, 0.09f);  // 0.45 s
  EXPECT_TRUE(ref);
  Time::SetTimeScale(0);
  RunFrames(20, 0.1f);  // paused: no game time passes
  EXPECT_TRUE(ref);
  Time::SetTimeScale(1);
  RunFrames(1, 0.06f);  // 0.51 s
  EXPECT_FALSE(ref);
  EXPECT_EQ(Only(log, {"OnDestroy"}).size(), 1u);
  Frame::Run(1.0f / 60);
  EXPECT_TRUE(s.objects().empty());
}

TEST_F(DestroyTest, ASecondDestroyDoesNothing) {
  Scene& s = Empty();
  GameObject& parent = s.CreateObject("P");
  parent.AddComponent<HookProbe>();
  GameObject& child = s.CreateObject("C", &parent.transform());
  child.AddComponent<HookProbe>();
  GameObject& delayed = s.CreateObject("D");
  delayed.AddComponent<HookProbe>();
  Frame::Run(1.0f / 60);
  log.clear();

  s.Destroy(child);
  s.Destroy(child);
  s.Destroy(parent);  // the child is already going
  s.Destroy(parent, 1.0f);
  s.Destroy(delayed, 0.1f);
  s.Destroy(delayed, 0.1f);
  RunFrames(12);
  EXPECT_EQ(Only(log, {"OnDestroy"}), (std::vector<std::string>{"C.OnDestroy", "P.OnDestroy", "D.OnDestroy"}));
  EXPECT_EQ(Only(log, {"OnDisable"}).size(), 3u);
  EXPECT_TRUE(s.objects().empty());
  EXPECT_TRUE(reported.empty());
}

TEST_F(DestroyTest, ObjectsDestroyedInsideFrameHooksGetNoFurtherHooks) {
  HookProbe::logFrameHooks = true;
  Scene& s = Empty();
  Destroyer& killer = s.CreateObject("Killer").AddComponent<Destroyer>();
  GameObject& self = s.CreateObject("Self");
  Destroyer& selfKiller = self.AddComponent<Destroyer>();
  self.AddComponent<HookProbe>();  // after the destroyer on the same object
  GameObject& victim = s.CreateObject("Victim");
  victim.AddComponent<HookProbe>();
  Frame::Run(1.0f / 60);
  killer.target = victim;
  selfKiller.target = self;
  log.clear();
  Frame::Run(1.0f / 60);
  EXPECT_EQ(Only(log, {"OnFrame", "OnLateFrame", "OnDisable", "OnDestroy"}),
            (std::vector<std::string>{"Victim.OnDisable", "Victim.OnDestroy", "Self.OnDisable", "Self.OnDestroy"}));
  log.clear();
  RunFrames(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(s.objects().size(), 1u);
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObject) {
  Scene& s = Empty();
  GameObject& o = s.CreateObject("O");
  HookProbe& p = o.AddComponent<HookProbe>();
  Ref<HookProbe> ref = p;
  Frame::Run(1.0f / 60);
  log.clear();
  s.Destroy(p);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o.GetComponent<HookProbe>(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"O.OnDisable", "O.OnDestroy"}));
  RunFrames(2);
  EXPECT_EQ(o.components().size(), 1u);
  EXPECT_EQ(s.FindObject("O"), &o);
  s.Destroy(o.transform());
  EXPECT_EQ(reported.size(), 1u);
  EXPECT_EQ(s.FindObject("O"), &o);
}

TEST_F(DestroyTest, HooksThatMakeOrDestroyObjectsWhileTheSceneUnloadsBreakNothing) {
  Dropper::drops = 0;
  Scene& s = Empty();
  for (int i = 0; i < 40; ++i) {
    GameObject& enemy = s.CreateObject("Enemy");
    enemy.AddComponent<Dropper>();
    enemy.AddComponent<HookProbe>();  // after the dropper, so its list grows while being walked
  }
  s.CreateObject("Other").AddComponent<HookProbe>();
  Frame::Run(1.0f / 60);
  s.Destroy(*s.FindObject("Enemy"));  // during play: the loot stays
  Frame::Run(1.0f / 60);
  EXPECT_EQ(Dropper::drops, 1);
  EXPECT_NE(s.FindObject("Loot"), nullptr);
  SceneManager::UnloadAll();  // every remaining enemy drops loot while the scene goes
  EXPECT_EQ(Dropper::drops, 40);
}

}  // namespace
}  // namespace engine::testing
