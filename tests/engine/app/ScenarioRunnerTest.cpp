// The scenario runner: one line per check, "N passed, M failed" last, and
// exit status 0 only when nothing failed — in process and through the
// executable.
#include "engine/app/ScenarioRunner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "engine/content/Fields.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Statics.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ScenarioHooks.h"
#include "engine/storage/SettingsStore.h"

namespace engine::testing {
namespace {

// The component that the scenarios act on. Steps reach it in three ways: by the field names in
// Describe, by the operation Add that the fixture registers, and by the input that OnFrame
// samples.
class Counter : public Component {
 public:
  int value = 0, presses = 0;
  float speed = 0, h = 0;
  std::string label;
  // These names are what a scenario writes after the dot, as in "TestCounter.value"; renaming one
  // breaks the scenarios and the expected output below.
  void Describe(Fields& f) override { f("value", value)("speed", speed)("label", label)("h", h)("presses", presses); }
  void Add(int n) { value += n; }
  void OnFrame() override {
    // The axis is overwritten on each frame, so h shows the latest value, while presses adds 1
    // only on a frame where the key goes down. A key held over several frames thus counts once.
    h = Input::GetAxis("Horizontal");
    presses += Input::GetKeyDown(Key::F);
  }
};

// Lives outside any scene and is bound to the name "ScenarioTest.score", so a test can see in C++
// what a "static" step wrote.
int scenarioScore = 0;

// Gives the tests a small asset folder, a registered component and static, and no settings store,
// so what a scenario finds in the store comes from the scenario itself.
class ScenarioRunnerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The scene files below refer to the type by this name, so it must be registered before a run
    // loads them.
    TypeRegistry::Register<Counter>("TestCounter", [](Operations<Counter>& ops) { ops("Add", &Counter::Add); });
    Statics::Register("ScenarioTest.score", scenarioScore);
    // The box stands at (1, 2) and sets only its label; value, speed, h and presses start from the
    // zeros in Counter. The position and label checks below depend on this text.
    assets.Write("scenes/Tiny.json", R"({ "objects": [
      { "id": "box", "position": [1, 2], "components": [ { "type": "TestCounter", "label": "crate" } ] } ] })");
    // Well-formed JSON with a component type that isn't registered, so loading fails on the
    // content and not on the syntax.
    assets.Write("scenes/BrokenTiny.json", R"({ "objects": [ { "components": [ { "type": "Nope" } ] } ] })");
    assets.WriteBuildList(R"(["Tiny"])");
    // Takes the current store out and keeps it for TearDown, so that a scenario's store can take
    // its place without touching it.
    previousStore = SettingsStore::SetCurrent(nullptr);
  }
  void TearDown() override {
    // "dataDir": "fresh" made a folder of its own; remove it with the store.
    auto store = SettingsStore::SetCurrent(std::move(previousStore));
    // Without a store, or with one that isn't open, there is no folder to remove, as after a
    // scenario that could not start.
    if (store && store->IsOpen()) {
      // The path is copied before the store is destroyed, and the store is destroyed before its
      // folder goes, so that nothing still uses the file when it is deleted.
      std::filesystem::path dir = store->File().parent_path();
      store.reset();
      // With an error code, a failed removal doesn't throw out of TearDown, and the resets below
      // still happen.
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
    // Puts the registered statics back, so a score of 600 from one test doesn't show up in the
    // next.
    Statics::ResetAll();
    EngineFixture::TearDown();
  }
  // Runs scenario text in process and returns the exit status, with the printed lines in output.
  // Text that doesn't parse fails the test and is replaced by an empty value, so that the missing
  // document is not dereferenced. "test.json" is only the name that messages carry; no such file
  // is read.
  int Run(const std::string& scenario, std::string& output) {
    std::string error;
    auto doc = ParseJson(scenario, error);
    EXPECT_TRUE(doc) << error;
    std::ostringstream out;
    ScenarioRunner runner(out);
    int status = runner.Run(doc ? *doc : JsonValue(), "test.json");
    output = out.str();
    return status;
  }
  TempAssets assets;
  std::unique_ptr<SettingsStore> previousStore;
};

TEST_F(ScenarioRunnerTest, APassingScenarioPrintsOneLinePerCheckAndExitsZero) {
  std::string out;
  // Each action is followed by a check of its effect. Add(2) takes value from 0 to 2; speed 1.5
  // passes against 1.5004 because the gap of 0.0004 is within 0.001. The axis and key steps need
  // the 0.1 seconds after them, since Counter reads input only in OnFrame.
  int status = Run(R"({ "scene": "Tiny", "dataDir": "fresh", "store": { "Money": 300, "Name": "Ana" }, "steps": [
    { "frames": 2 },
    { "call": "#box", "op": "TestCounter.Add", "args": [2] },
    { "expect": "#box", "field": "TestCounter.value", "equals": 2 },
    { "set": "#box", "field": "TestCounter.speed", "value": 1.5 },
    { "expect": "#box", "field": "TestCounter.speed", "equals": 1.5004, "near": 0.001 },
    { "expect": "#box", "field": "TestCounter.label", "equals": "crate" },
    { "axis": { "Horizontal": 1 } },
    { "key": "F" },
    { "seconds": 0.1 },
    { "expect": "#box", "field": "TestCounter.h", "equals": 1 },
    { "expect": "#box", "field": "TestCounter.presses", "equals": 1 },
    { "static": "ScenarioTest.score", "value": 600 },
    { "expect": "static", "field": "ScenarioTest.score", "equals": 600 },
    { "expect": "store", "field": "Money", "equals": 300 },
    { "expect": "store", "field": "Name", "equals": "Ana" },
    { "expect": "scene", "equals": "Tiny" },
    { "expect": "#box", "exists": true },
    { "expect": "#ghost", "exists": false },
    { "expect": "#box", "active": true },
    { "expect": "#box", "position": [1, 2] } ] })",
                   out);
  // The whole output is compared, so steps that only act must print nothing. The numbers are
  // zero-based positions in "steps", which is why the first check, third in the list, is /steps/2.
  EXPECT_EQ(out, R"(pass /steps/2 "#box" TestCounter.value
pass /steps/4 "#box" TestCounter.speed
pass /steps/5 "#box" TestCounter.label
pass /steps/9 "#box" TestCounter.h
pass /steps/10 "#box" TestCounter.presses
pass /steps/12 "static" ScenarioTest.score
pass /steps/13 "store" Money
pass /steps/14 "store" Name
pass /steps/15 "scene"
pass /steps/16 "#box"
pass /steps/17 "#ghost"
pass /steps/18 "#box"
pass /steps/19 "#box"
13 passed, 0 failed
)");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(scenarioScore, 600);
  // The run leaves its store current after it ends; TearDown relies on that to find the folder to
  // remove.
  EXPECT_EQ(SettingsStore::Current().GetInt("Money"), 300);
}

// A failure doesn't end the run: the last of the nine steps still executes and passes after eight
// failures, and the status is 1 all the same.
TEST_F(ScenarioRunnerTest, AFailingScenarioSaysWhatFailedAndExitsOne) {
  std::string out;
  int status = Run(R"({ "scene": "Tiny", "steps": [
    { "expect": "#box", "field": "TestCounter.value", "equals": 5 },
    { "expect": "#box", "field": "TestCounter.nope", "equals": 1 },
    { "expect": "#ghost", "field": "TestCounter.value", "equals": 1 },
    { "jump": true },
    { "call": "#box", "op": "TestCounter.Add", "args": ["x"] },
    { "call": "#box", "op": "TestCounter.Jump" },
    { "expect": "scene", "equals": "Other" },
    { "expect": "#box", "position": [1, 3] },
    { "expect": "#box", "exists": true } ] })",
                   out);
  // There are two kinds of line. A check that did not hold gives its step and target and then what
  // was found, while a step that could not be carried out starts with the scenario's name and a
  // path to the faulty part, such as /steps/4/args.
  EXPECT_EQ(out, R"(FAIL /steps/0 "#box" TestCounter.value: is 0
FAIL /steps/1 "#box" TestCounter.nope: TestCounter has no field 'nope'
FAIL /steps/2 "#ghost" TestCounter.value: no such object
FAIL test.json: /steps/3: unknown step
FAIL test.json: /steps/4/args: argument does not fit TestCounter.Add
FAIL test.json: /steps/5/op: unknown operation 'TestCounter.Jump'
FAIL /steps/6 "scene": scene is 'Tiny'
FAIL /steps/7 "#box": is at [1.0,2.0]
pass /steps/8 "#box"
1 passed, 8 failed
)");
  EXPECT_EQ(status, 1);
}

TEST_F(ScenarioRunnerTest, AStoredNumberHeldToALowerBoundPassesAtOrAboveItOnly) {
  std::string out;
  // The bound is inclusive: 300 passes at 300 and fails at 301. Fractions work too, with 1.5
  // against 1.25. A key that was not stored reads as null, not 0, so it fails even a bound of 0.
  int status = Run(R"({ "scene": "Tiny", "dataDir": "fresh", "store": { "Money": 300, "Rate": 1.5 }, "steps": [
    { "expect": "store", "field": "Money", "atLeast": 300 },
    { "expect": "store", "field": "Money", "atLeast": 301 },
    { "expect": "store", "field": "Rate", "atLeast": 1.25 },
    { "expect": "store", "field": "Unset", "atLeast": 0 } ] })",
                   out);
  EXPECT_EQ(out, R"(pass /steps/0 "store" Money
FAIL /steps/1 "store" Money: is 300
pass /steps/2 "store" Rate
FAIL /steps/3 "store" Unset: is null
2 passed, 2 failed
)");
  EXPECT_EQ(status, 1);
}

// Gives steps values of the wrong JSON type and a target that doesn't exist. Such a step must
// become one failure in the totals and not an exception that ends the run.
TEST_F(ScenarioRunnerTest, MalformedStepsFailWithoutStoppingTheRun) {
  std::string out;
  int status = Run(R"({ "scene": "Tiny", "steps": [
    { "expect": "#box", "field": 3, "equals": 1 },
    { "key": "F", "action": 5 },
    { "touch": { "id": "first", "phase": "began" } },
    { "call": "#box", "op": 7 },
    { "mouse": { "at": "#ghost" } },
    { "expect": "#box", "exists": true } ] })",
                   out);
  EXPECT_EQ(status, 1);
  // Only this message is pinned in full. For the four steps with wrong types the checks stop at
  // the prefix, so the text after it may change freely.
  EXPECT_NE(out.find("FAIL test.json: /steps/4/mouse/at: no such object"), std::string::npos) << out;
  EXPECT_NE(out.find("FAIL test.json: /steps/0: "), std::string::npos) << out;
  EXPECT_NE(out.find("FAIL test.json: /steps/1: "), std::string::npos) << out;
  EXPECT_NE(out.find("FAIL test.json: /steps/2: "), std::string::npos) << out;
  EXPECT_NE(out.find("FAIL test.json: /steps/3: "), std::string::npos) << out;
  // The pass line directly followed by the totals shows that the last step still ran and that
  // nothing else was printed after it.
  EXPECT_NE(out.find("pass /steps/5 \"#box\"\n1 passed, 5 failed\n"), std::string::npos) << out;
}

TEST_F(ScenarioRunnerTest, AScenarioThatCannotStartFails) {
  struct Case {
    std::string scenario;
    std::string output;
  };
  // Each case stops before its first step, so it prints a single failure and counts it: 0 passed,
  // 1 failed. For the broken scene the message adds the scene's own file and the place inside it,
  // because the fault isn't in the scenario.
  for (const Case& c : std::vector<Case>{
           {R"({ "scene": "BrokenTiny", "steps": [] })",
            "FAIL test.json: /scene: " + assets.root() +
                "/scenes/BrokenTiny.json: /objects/0/components/0/type: unknown component type 'Nope'\n"
                "0 passed, 1 failed\n"},
           {R"({ "steps": [] })",
            "FAIL test.json: /: a scenario names a \"scene\" or a \"sceneFile\"\n0 passed, 1 failed\n"},
           {R"({ "scene": "Tiny" })", "FAIL test.json: /steps: expected a list of steps\n0 passed, 1 failed\n"},
           {R"([1])", "FAIL test.json: /: a scenario is an object with \"scene\" and \"steps\"\n0 passed, 1 failed\n"},
           {R"({ "scene": "Tiny", "seeds": [1, -2], "steps": [] })",
            "FAIL test.json: /seeds: expected a list of whole numbers ≥ 0, each a seed it passes with\n"
            "0 passed, 1 failed\n"},
       }) {
    std::string out;
    EXPECT_EQ(Run(c.scenario, out), 1) << c.scenario;
    EXPECT_EQ(out, c.output);
  }
  std::ostringstream out;
  // A file that can't be opened still ends with the totals line and status 1, so a caller reads
  // the result the same way as for a scenario that ran.
  EXPECT_EQ(ScenarioRunner(out).RunFile(assets.root() + "/none.json"), 1);
  EXPECT_EQ(out.str(), assets.root() + "/none.json: cannot open file\n0 passed, 1 failed\n");
}

TEST_F(ScenarioRunnerTest, TheRunsSeedIsTheCommandLinesThenTheScenariosFirst) {
  // The first number drawn from a fresh generator identifies its seed. For this to work the
  // default generator must still be at its first draw after the run, hence the empty step lists.
  auto firstDraw = [](std::uint32_t seed) { return Random(seed).NextUInt(); };
  struct Case {
    const char* scenario;
    std::optional<unsigned> commandLine;
    std::uint32_t seed;
  };
  for (const Case& c : std::vector<Case>{{R"({ "scene": "Tiny", "seeds": [4, 9], "steps": [] })", std::nullopt, 4},
                                         {R"({ "scene": "Tiny", "seeds": [4, 9], "steps": [] })", 9, 9},
                                         {R"({ "scene": "Tiny", "seed": 3, "steps": [] })", 12, 12},
                                         {R"({ "scene": "Tiny", "seed": 3, "steps": [] })", std::nullopt, 3}}) {
    std::ostringstream out;
    std::string error;
    ScenarioRunner runner(out, {.shotsDir = {}, .lastFrameShot = {}, .seed = c.commandLine});
    EXPECT_EQ(runner.Run(*ParseJson(c.scenario, error), "test.json"), 0) << c.scenario << out.str();
    EXPECT_EQ(Random::Default().NextUInt(), firstDraw(c.seed)) << c.scenario;
  }
}

TEST_F(ScenarioRunnerTest, AMouseStepAtAnObjectPointsWhereItIsNow) {
  std::string out;
  EXPECT_EQ(
      Run(R"({ "scene": "Tiny", "steps": [ { "mouse": { "at": "#box", "offset": [0.5, 0] } }, { "frames": 1 } ] })",
          out),
      0)
      << out;
  // No camera here: the screen is the world.
  EXPECT_NEAR(Input::mousePosition().x, 1.5f, 1e-3f);
  // The box is at (1, 2) and the offset is (0.5, 0), so the pointer lands on (1.5, 2).
  EXPECT_NEAR(Input::mousePosition().y, 2.0f, 1e-3f);
}

TEST_F(ScenarioRunnerTest, AWatchedInvariantIsCheckedAfterEveryFrameAndFailsNamingTheFrame) {
  // An invariant returns nothing while it holds and a description once it is broken. With no
  // scene, box or Counter this one returns nothing, so it counts as held.
  ScenarioHooks::invariants["boxBelowThree"] = [] {
    Scene* s = SceneManager::activeScene();
    GameObject* box = s ? s->FindById("box") : nullptr;
    Counter* c = box ? box->GetComponent<Counter>() : nullptr;
    return c && c->value >= 3 ? std::optional<std::string>("box 'box' counts " + std::to_string(c->value))
                              : std::nullopt;
  };
  std::string out;
  // Frames 1 and 2 pass with value 0; Add(5) breaks the invariant in frame 3, and frame 4 adds no
  // second line. The watch begun at step 5 sees value 0 again for three frames and reports its
  // pass when step 8 turns it off. Both results are listed under the step that began the watch.
  int status = Run(R"({ "scene": "Tiny", "steps": [
    { "watch": "boxBelowThree" },
    { "frames": 2 },
    { "call": "#box", "op": "TestCounter.Add", "args": [5] },
    { "frames": 1 },
    { "frames": 1 },
    { "watch": "boxBelowThree" },
    { "call": "#box", "op": "TestCounter.Add", "args": [-5] },
    { "frames": 3 },
    { "watch": "boxBelowThree", "on": false },
    { "frames": 1 },
    { "watch": "nothingLikeIt" } ] })",
                   out);
  // The table is shared by the whole process, so the entry must go before other tests run. It is
  // also why the message below can list this name as the only one known.
  ScenarioHooks::invariants.erase("boxBelowThree");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out, R"(FAIL test.json: /steps/0: watch boxBelowThree: frame 3: box 'box' counts 5
pass /steps/5 watch boxBelowThree held for 3 frames
FAIL test.json: /steps/10/watch: no invariant named "nothingLikeIt" (known: boxBelowThree)
1 passed, 2 failed
)");
}

TEST_F(ScenarioRunnerTest, ScreenshotStepsWriteIntoTheShotsFolderAndAMissingFolderIsNamed) {
  TempFolder shots;
  std::string error;
  // Three pictures with different outcomes: the first is written, the second names a subfolder
  // that doesn't exist and isn't created, the third has the wrong extension.
  auto doc = ParseJson(R"({ "scene": "Tiny", "dataDir": "fresh", "steps": [
    { "screenshot": "first.png" }, { "frames": 1 }, { "screenshot": "later/second.png" },
    { "screenshot": "third.jpg" } ] })",
                       error);
  ASSERT_TRUE(doc) << error;
  std::ostringstream out;
  ScenarioRunner runner(out, {.shotsDir = shots.path(), .lastFrameShot = shots / "last.png", .seed = {}});
  EXPECT_EQ(runner.Run(*doc, "test.json"), 1);
  // The closing picture comes after the steps and before the totals, even though steps failed.
  // Written pictures are reported but not counted as checks, so the totals are 0 passed, 2 failed.
  EXPECT_EQ(out.str(), "screenshot " + (shots / "first.png").string() + "\nFAIL test.json: /steps/2/screenshot: " +
                           (shots / "later/second.png").string() + ": no folder '" + (shots / "later").string() +
                           "' to write the screenshot into\n"
                           "FAIL test.json: /steps/3/screenshot: expected a file name ending in .png, within the "
                           "shots folder\nscreenshot " +
                           (shots / "last.png").string() + "\n0 passed, 2 failed\n");
  for (const char* name : {"first.png", "last.png"}) EXPECT_GT(std::filesystem::file_size(shots / name), 1000u) << name;

  // Without --shots the pictures go into the scenario's own data folder.
  std::ostringstream inData;
  ScenarioRunner defaults(inData);
  EXPECT_EQ(defaults.Run(*ParseJson(R"({ "scene": "Tiny", "dataDir": "fresh", "steps": [
    { "screenshot": "here.png" } ] })",
                                    error),
                         "test.json"),
            0);
  EXPECT_TRUE(std::filesystem::exists(defaults.freshDataDir() / "here.png")) << inData.str();
  std::error_code ec;
  // Removes this run's folder by hand. TearDown will try the current store's folder later, and its
  // error code lets it pass over one that is already gone.
  std::filesystem::remove_all(defaults.freshDataDir(), ec);

  // A missing shots folder is found before the steps begin: the same document that gave two
  // failures above now gives just this one.
  std::ostringstream missing;
  EXPECT_EQ(
      ScenarioRunner(missing, {.shotsDir = shots / "nowhere", .lastFrameShot = {}, .seed = {}}).Run(*doc, "test.json"),
      1);
  EXPECT_EQ(missing.str(), "FAIL test.json: --shots: no folder '" + (shots / "nowhere").string() +
                               "' for the screenshots\n0 passed, 1 failed\n");
}

TEST_F(ScenarioRunnerTest, TheExecutableExitsWithTheScenarioStatus) {
  assets.Write("play/room.json", R"({ "scene": "Room", "objects": [ { "id": "lamp", "position": [3, 4] } ] })");
  // The scene is given by bare file name and is found beside the scenario, not in the directory
  // the test runs from.
  assets.Write("play/pass.json", R"({ "sceneFile": "room.json", "steps": [ { "frames": 3 },
    { "expect": "#lamp", "position": [3, 4] }, { "expect": "scene", "equals": "Room" } ] })");
  assets.Write("play/fail.json",
               R"({ "sceneFile": "room.json", "steps": [ { "expect": "#lamp", "exists": false } ] })");
  TempFolder data;
  // The scenario text is pasted into a shell command, so the calls below can append further flags
  // to the file name. Both output streams go to the log, and a run that didn't exit normally
  // returns -1.
  auto run = [&](const std::string& scenario, std::string& output) {
    std::string log = (data / "out.txt").string();
    std::string command = std::string(STOREYS_EXE) + " --headless --data-dir " + data.path().string() + " --scenario " +
                          assets.root() + "/play/" + scenario + " > " + log + " 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(log);
    output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string out;
  EXPECT_EQ(run("pass.json", out), 0) << out;
  EXPECT_NE(out.find("2 passed, 0 failed\n"), std::string::npos) << out;
  EXPECT_EQ(run("fail.json", out), 1) << out;
  EXPECT_NE(out.find("FAIL /steps/0 \"#lamp\": it exists\n0 passed, 1 failed\n"), std::string::npos) << out;

  // --screenshot in a scenario run is its last frame; --shots names a folder that must exist.
  std::string shot = (data / "end.png").string();
  EXPECT_EQ(run("pass.json --screenshot " + shot, out), 0) << out;
  EXPECT_NE(out.find("screenshot " + shot + "\n2 passed, 0 failed\n"), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::exists(shot));
  std::string nowhere = (data / "nowhere").string();
  // The scenario itself would pass, as it did above; the missing folder alone turns the status to
  // 1.
  EXPECT_EQ(run("pass.json --shots " + nowhere, out), 1) << out;
  EXPECT_NE(out.find("--shots: no folder '" + nowhere + "' for the screenshots"), std::string::npos) << out;
}

}  // namespace
}  // namespace engine::testing
