// The scene manager: scenes by name and build index from
// scenes/scenes.json, loads at the end of the frame, background loads that
// switch on the main thread, and statics that outlive every load.
#include "engine/content/SceneManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/content/Fields.h"
#include "engine/content/Statics.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/HookProbe.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

namespace engine::testing {
namespace {

// Asks for a load from its frame hook, on the frame given.
class Loader : public Component {
 public:
  std::string next;
  // Zero or above selects the load by build index; the default of -1 leaves the choice to `next`.
  int index = -1;
  int onFrame = 1;
  int frames = 0;
  // Static because the component is destroyed with its scene when the load succeeds, and the test
  // reads this afterwards.
  static inline std::string activeAfterRequest;
  void Describe(Fields& f) override {
    f("next", next);
    f("index", index);
    f("onFrame", onFrame);
  }
  void OnFrame() override {
    // The count goes up before the comparison, so onFrame 1 means the first OnFrame. Equality,
    // rather than at least, makes the request happen once.
    if (++frames != onFrame) return;
    if (index >= 0) SceneManager::LoadScene(index);
    else SceneManager::LoadScene(next);
    activeAfterRequest = SceneManager::activeSceneName();
  }
};

// Notes the thread its creation hook runs on.
class ThreadProbe : public Component {
 public:
  // Static so that a test can clear it before any probe exists and read it without finding the
  // component.
  static inline std::thread::id createdOn;
  void OnCreate() override { createdOn = std::this_thread::get_id(); }
};

// Builds a scene of one object that has a hook probe. `components` is pasted in right after the
// probe, so it must be empty or begin with a comma.
std::string SceneText(const std::string& id, const std::string& components) {
  return R"({ "objects": [ { "id": ")" + id + R"(", "components": [ { "type": "TestHookProbe" } )" + components +
         " ] } ] }";
}

// Lives at namespace scope, outside any scene, so loads do not touch it.
int keptScore = 0;

class SceneManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    HookProbe::Register();
    // The log and the frame hook flag are shared by all probes, so each test has to start them
    // from a known state.
    HookProbe::log().clear();
    HookProbe::logFrameHooks = false;
    TypeRegistry::Register<Loader>("TestLoader");
    TypeRegistry::Register<ThreadProbe>("TestThreadProbe");
    // substr(2) drops the opening "{ " of the scene text, so that its members continue the object
    // begun here with the scene's name.
    assets.Write("scenes/First.json", R"({ "scene": "First", )" + SceneText("first", "").substr(2));
    assets.Write("scenes/Second.json", SceneText("second", R"(, { "type": "TestThreadProbe" })"));
    assets.Write("scenes/Third.json", SceneText("third", ""));
    // This is valid JSON, but it names a component type that is never registered, so the load
    // fails over its content and not its syntax.
    assets.Write("scenes/Broken.json", SceneText("broken", R"(, { "type": "Nope" })"));
    // The position in this list is the build index: First is 0 and Missing is 4. No file is
    // written for Missing.
    assets.WriteBuildList(R"(["First", "Second", "Third", "Broken", "Missing"])");
  }
  void TearDown() override {
    // Puts the shared flag back, since it would otherwise stay off for whatever test runs next.
    HookProbe::logFrameHooks = true;
    EngineFixture::TearDown();
  }
  // Loads First with a loader component asking for `loaderFields`.
  Scene& StartWithLoader(const std::string& loaderFields) {
    // Start is written anew for each test and is not in the build list, so it is loaded by name
    // alone.
    assets.Write("scenes/Start.json", SceneText("start", R"(, { "type": "TestLoader", )" + loaderFields + " }"));
    std::vector<std::string> errors;
    EXPECT_TRUE(SceneManager::LoadNow("Start", errors)) << (errors.empty() ? "" : errors.front());
    return *SceneManager::activeScene();
  }
  TempAssets assets;
  std::vector<std::string>& log = HookProbe::log();
};

TEST_F(SceneManagerTest, LoadsByNameOrPathWithNameAndBuildIndex) {
  // All five entries count, including the one that is broken and the one without a file.
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 5);
  std::vector<std::string> errors;
  ASSERT_TRUE(SceneManager::LoadNow("Second", errors));
  EXPECT_EQ(SceneManager::activeSceneName(), "Second");  // named after the file
  EXPECT_EQ(SceneManager::activeScene()->buildIndex(), 1);
  ASSERT_TRUE(SceneManager::LoadNow("First", errors));
  EXPECT_EQ(SceneManager::activeSceneName(), "First");
  EXPECT_EQ(SceneManager::activeScene()->buildIndex(), 0);
  assets.Write("elsewhere/Extra.json", R"({ "scene": "Extra", "objects": [] })");
  // A path outside the scenes folder works too. Such a scene is not in the build list, which gives
  // it the index -1 checked below.
  ASSERT_TRUE(SceneManager::LoadNow(assets.root() + "/elsewhere/Extra.json", errors));
  EXPECT_EQ(SceneManager::activeSceneName(), "Extra");
  EXPECT_EQ(SceneManager::activeScene()->buildIndex(), -1);

  EXPECT_FALSE(SceneManager::LoadNow("Nowhere", errors));
  // The earlier loads added nothing to this same list, so it holds just the one message.
  EXPECT_EQ(errors, std::vector<std::string>{assets.root() + "/scenes/Nowhere.json: cannot open file"});
  EXPECT_EQ(SceneManager::activeSceneName(), "Extra");  // the playing scene stays
}

// With a fixed seed, a scene entered starts from it whatever came before; a
// reload of the playing scene (a checkpoint, a restart) goes on with the stream.
TEST_F(SceneManagerTest, EnteringASceneReplaysAFixedSeedAndAReloadDoesNot) {
  std::vector<std::string> errors;
  auto firstDraw = [] { return Random::Default().NextUInt(); };
  Random::Seed(7);
  // The expected value comes from a separate generator, so taking it does not move the default
  // stream that is being tested.
  const std::uint32_t fromSeed = Random(7).NextUInt();
  ASSERT_TRUE(SceneManager::LoadNow("First", errors));
  EXPECT_EQ(firstDraw(), fromSeed) << "the first scene";
  ASSERT_TRUE(SceneManager::LoadNow("Second", errors));
  // Moves the stream on, so that Third can only begin with the seed's first value if entering it
  // starts the stream again.
  Random::Default().NextUInt();
  ASSERT_TRUE(SceneManager::LoadNow("Third", errors));
  EXPECT_EQ(firstDraw(), fromSeed) << "reached after others";
  // Third is already playing, which makes this a reload: the draw is the next one in the stream,
  // not the first.
  ASSERT_TRUE(SceneManager::LoadNow("Third", errors));
  EXPECT_NE(firstDraw(), fromSeed) << "a reload goes on";
  Random::ForgetFixedSeed();
  ASSERT_TRUE(SceneManager::LoadNow("First", errors));
  EXPECT_NE(firstDraw(), fromSeed) << "no fixed seed: nothing replayed";
}

TEST_F(SceneManagerTest, ALoadTakesEffectAtTheEndOfTheFrame) {
  Scene& start = StartWithLoader(R"("next": "Third")");
  // A Ref can still be asked after its object is destroyed, when it reads as none; a plain pointer
  // could not.
  Ref<GameObject> startObject = *start.FindById("start");
  HookProbe::logFrameHooks = true;
  // Start was already created and enabled by the load, so clearing here leaves just the hooks of
  // the coming frame.
  log.clear();
  Loader::activeAfterRequest.clear();
  Frame::Run(1.0f / 60);
  EXPECT_EQ(Loader::activeAfterRequest, "Start");  // the request itself changes nothing
  EXPECT_EQ(SceneManager::activeSceneName(), "Third");
  EXPECT_FALSE(startObject);
  // The old scene finished its frame, then went; the new one is created, not yet started.
  EXPECT_EQ(log, (std::vector<std::string>{"start.OnStart", "start.OnFrame", "start.OnLateFrame", "start.OnDisable",
                                           "start.OnDestroy", "third.OnCreate", "third.OnEnable"}));
  log.clear();
  Frame::Run(1.0f / 60);
  // The physics step shows up in this second frame, between OnStart and OnFrame, whereas the frame
  // before it logged none.
  EXPECT_EQ(log,
            (std::vector<std::string>{"third.OnStart", "third.OnPhysicsStep", "third.OnFrame", "third.OnLateFrame"}));
}

TEST_F(SceneManagerTest, LoadsByBuildIndex) {
  StartWithLoader(R"("index": 2)");
  Frame::Run(1.0f / 60);
  EXPECT_EQ(SceneManager::activeSceneName(), "Third");
  EXPECT_EQ(SceneManager::activeScene()->buildIndex(), 2);

  // With five scenes the valid indexes are 0 to 4, so 5 is the first one past the end. A bad index
  // is reported at the call itself and leaves no load pending.
  SceneManager::LoadScene(5);
  SceneManager::LoadScene(-1);
  EXPECT_EQ(reported, (std::vector<std::string>{"no scene with build index 5", "no scene with build index -1"}));
  EXPECT_FALSE(SceneManager::hasPendingLoad());
  Frame::Run(1.0f / 60);
  EXPECT_EQ(SceneManager::activeSceneName(), "Third");
}

TEST_F(SceneManagerTest, ABrokenOrMissingSceneLeavesThePlayingSceneAndSaysWhy) {
  StartWithLoader(R"("next": "Broken")");
  Frame::Run(1.0f / 60);
  EXPECT_EQ(SceneManager::activeSceneName(), "Start");
  std::string broken = assets.root() + "/scenes/Broken.json";
  // The path counts from 0: component 0 is the hook probe that SceneText puts first, and component
  // 1 is the unknown one.
  EXPECT_EQ(Frame::loadErrors(),
            std::vector<std::string>{broken + ": /objects/0/components/1/type: unknown component type 'Nope'"});
  EXPECT_EQ(reported, Frame::loadErrors());

  SceneManager::LoadScene(4);  // listed, but has no file
  Frame::Run(1.0f / 60);
  EXPECT_EQ(SceneManager::activeSceneName(), "Start");
  EXPECT_EQ(Frame::loadErrors(), std::vector<std::string>{assets.root() + "/scenes/Missing.json: cannot open file"});
  RunFrames(3);  // the playing scene goes on
  // Five frames have run in Start by now: one for each failed load and three more here. Fewer
  // would mean that a failure had stopped or replaced the scene.
  EXPECT_GE(SceneManager::activeScene()->FindById("start")->GetComponent<HookProbe>()->frames, 5);
}

TEST_F(SceneManagerTest, TheFirstLoadRequestedInAFrameWins) {
  Empty();
  SceneManager::LoadScene("Second");
  // The later request is dropped, not queued: after the frame nothing is pending.
  SceneManager::LoadScene("Third");
  Frame::Run(1.0f / 60);
  EXPECT_EQ(SceneManager::activeSceneName(), "Second");
  EXPECT_FALSE(SceneManager::hasPendingLoad());
}

TEST_F(SceneManagerTest, ABackgroundLoadSwitchesOnTheMainThreadWhenReady) {
  Empty();
  // A default thread id belongs to no thread, so the comparison further down also proves that the
  // creation hook ran.
  ThreadProbe::createdOn = {};
  auto op = SceneManager::LoadSceneAsync("Second");
  ASSERT_TRUE(op);
  // The switch needs a frame to run, so the operation cannot be done yet, however quickly the file
  // is read.
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(SceneManager::hasPendingLoad());
  EXPECT_EQ(SceneManager::activeSceneName(), "code");  // never switched inside the call
  int frames = 0;
  // The time the parse takes is not known, so frames run until it is done, with a short sleep to
  // let it proceed. The cap of 2000 turns a load that never finishes into a failed check rather
  // than an endless loop.
  while (!op->isDone() && frames < 2000) {
    Frame::Run(1.0f / 60);
    ++frames;
    if (!op->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Second");
  EXPECT_EQ(SceneManager::activeScene()->buildIndex(), 1);
  EXPECT_EQ(ThreadProbe::createdOn, std::this_thread::get_id());
  EXPECT_FALSE(SceneManager::hasPendingLoad());

  // The first request wins; a later one, of either kind, follows it and completes with it.
  auto byIndex = SceneManager::LoadSceneAsync(2);
  auto later = SceneManager::LoadSceneAsync("First");
  SceneManager::LoadScene("First");
  for (frames = 0; !byIndex->isDone() && frames < 2000; ++frames) {
    Frame::Run(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(SceneManager::activeSceneName(), "Third");
  // Done here means that the wait is over, not that the requested scene was loaded: First never
  // became active.
  EXPECT_TRUE(later->isDone());
  // One more frame would carry out a leftover request for First, so staying in Third shows there
  // was none.
  Frame::Run(1.0f / 60);
  EXPECT_EQ(SceneManager::activeSceneName(), "Third") << "no load was left waiting";

  SceneManager::LoadScene("First");
  // The same rule the other way round: a plain load came first, so the background request follows
  // it and Second is not entered. One frame is enough, as a plain load takes effect at the end of
  // it.
  auto afterPlain = SceneManager::LoadSceneAsync("Second");
  Frame::Run(1.0f / 60);
  EXPECT_EQ(SceneManager::activeSceneName(), "First");
  EXPECT_TRUE(afterPlain->isDone());
}

TEST_F(SceneManagerTest, StaticsSurviveLoads) {
  Statics::Register("SceneManagerTest.score", keptScore);
  std::vector<std::string> errors;
  ASSERT_TRUE(SceneManager::LoadNow("First", errors));
  keptScore = 300;
  static Ref<GameObject> firstInstance;
  // The reference is static, so it outlives the scene it points into and is still there to be
  // checked after the switch.
  firstInstance = SceneManager::activeScene()->FindById("first");
  SceneManager::LoadScene("Second");
  Frame::Run(1.0f / 60);
  ASSERT_EQ(SceneManager::activeSceneName(), "Second");
  EXPECT_EQ(keptScore, 300);
  EXPECT_FALSE(firstInstance);  // a static link into the old scene reads none
  // Registered statics go back to their start value only through this call; the loads above left
  // 300 in place.
  Statics::ResetAll();
  EXPECT_EQ(keptScore, 0);
}

TEST_F(SceneManagerTest, UnloadAllDropsThePlayingSceneAndPendingLoads) {
  std::vector<std::string> errors;
  ASSERT_TRUE(SceneManager::LoadNow("First", errors));
  SceneManager::LoadScene("Second");
  SceneManager::UnloadAll();
  EXPECT_EQ(SceneManager::activeScene(), nullptr);
  // Only First is destroyed. Second was requested but never created, so it has no entry in the
  // log.
  EXPECT_EQ(Only(log, {"OnDestroy"}), std::vector<std::string>{"first.OnDestroy"});
  // A frame may run without any scene, and it would have entered Second here if the request were
  // still pending.
  Frame::Run(1.0f / 60);
  EXPECT_EQ(SceneManager::activeScene(), nullptr);
  SceneManager::LoadSceneAsync("Third");
  SceneManager::UnloadAll();  // waits for the parse, then forgets it
  Frame::Run(1.0f / 60);
  EXPECT_EQ(SceneManager::activeScene(), nullptr);
}

}  // namespace
}  // namespace engine::testing
