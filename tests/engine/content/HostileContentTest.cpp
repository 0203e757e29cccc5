// Hostile content: each case is a scene (with any files it names) that must
// be refused, by the loader as `--scene-file` uses it and by `--check`
// alike, with a message naming the file, the place and what is wrong —
// without crashing, within 2 s and 512 MB. Every case runs in a child
// process, so a crash fails only its row and peak memory is its own.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/ContentCheck.h"
#include "engine/content/SceneManager.h"
#include "engine/core/EngineFixture.h"

namespace engine::testing {
namespace {

constexpr double kMaxSeconds = 2.0;
constexpr long kMaxMegabytes = 512;

// One row of the table. The constructor lets most rows stop after the expected parts; further
// files and links are for cases that need more than the scene itself.
struct HostileCase {
  HostileCase(const char* caseName, std::string sceneText, std::vector<std::string> expectedParts,
              std::map<std::string, std::string> moreFiles = {}, std::map<std::string, std::string> moreLinks = {})
      : name(caseName),
        scene(std::move(sceneText)),
        expected(std::move(expectedParts)),
        files(std::move(moreFiles)),
        links(std::move(moreLinks)) {}
  const char* name;
  std::string scene;                         // the text of scenes/Case.json
  // Parts are matched as substrings, so a row may leave out the end of a message or split it
  // around a piece that varies, such as a column number.
  std::vector<std::string> expected;         // all in one message
  std::map<std::string, std::string> files;  // further assets: path → text
  std::map<std::string, std::string> links;  // further assets: path → symbolic link target
};

// A scene of these objects.
std::string Objects(const std::string& objects) { return R"({ "scene": "Case", "objects": [ )" + objects + " ] }"; }
// A scene of one object "Thing" with these components.
std::string Components(const std::string& components) {
  return Objects(R"({ "name": "Thing", "components": [ )" + components + " ] }");
}
// Makes a JSON list of equal strings, one for each tile row: 3 columns and 2 rows of '.' give
// ["...", "..."].
std::string Rows(int columns, int rows, char c) {
  std::string out;
  for (int r = 0; r < rows; ++r) out += (r ? ", \"" : "\"") + std::string(static_cast<size_t>(columns), c) + "\"";
  return "[" + out + "]";
}
// One tile map object for the nav mesh and tile size cases. Its sprite is the image RunCase copies
// into the assets, so the size is the one thing that can be wrong with it. The cell size is
// printed with six decimals, so a value too small for them would arrive as 0.
std::string Floor(int columns, int rows, float cellSize = 1) {
  return R"({ "name": "Floor", "components": [ { "type": "Tilemap", "cellSize": )" + std::to_string(cellSize) +
         R"(, "legend": [ { "symbol": ".", "sprite": "@sprites/floor.png" } ], "rows": )" + Rows(columns, rows, '.') +
         " } ] }";
}
// Brackets are balanced, so the depth is the fault to be found and not a syntax error.
std::string Deep(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Pointer prefixes that end in a slash, so a field name can follow directly. The next two are
// built from this one, so it has to be defined before them.
const std::string kAt = "Case.json: /objects/0/";
const std::string kC0 = kAt + "components/0/";
// For cases where a rigid body comes first, which makes the collider component 1.
const std::string kC1 = kAt + "components/1/";

// Numbers in the messages have six significant digits, so 1e5 is expected as 100000 but 1e6 as
// 1e+06. Rows with a pointer break one field; those that name an object and a component instead
// break a rule that can be checked only once the scene is put together.
std::vector<HostileCase> Cases() {
  // Ends in a comma so that the collider can follow directly in the component list.
  const std::string ball = R"({ "type": "Rigidbody2D" }, )";
  // Some rows keep each field within its limit and go wrong in the product. Scales of 200 and 100
  // turn a radius of 1 into 20000, which is 40000 units across. A floor of 300 × 300 units at nav
  // cell size 0.05 makes 6000 × 6000 cells, or 3.6e7. A row of 200 tiles of 100 units each is
  // 20000 wide, over the 10000 allowed.
  return {
      // Sizes that reach Box2D.
      {"HugeMovingCircle",
       Components(ball + R"({ "type": "CircleCollider2D", "radius": 1e20 })"),
       {kC1 + "radius: 1e+20 is out of range: 'radius' takes 0.001 to 10000"}},
      {"CircleAtHugeScale",
       Objects(R"({ "name": "Ball", "scale": 1e20, "components": [ )" + ball + R"({ "type": "CircleCollider2D" } ] })"),
       {kAt + "scale: 1e+20 is out of range: the scale takes -10000 to 10000"}},
      {"CircleStretchedByParents",
       Objects(R"({ "name": "Big", "scale": 200, "children": [ { "name": "Ball", "scale": 100,
          "components": [ )" +
               ball + R"({ "type": "CircleCollider2D", "radius": 1 } ] } ] })"),
       {"Case.json: object 'Ball', CircleCollider2D: the shape is 40000 units across"}},
      {"HugeBox",
       Components(R"({ "type": "BoxCollider2D", "size": [1e5, 1] })"),
       {kC0 + "size: 100000 is out of range"}},
      {"ZeroBox", Components(R"({ "type": "BoxCollider2D", "size": [0, 1] })"), {kC0 + "size: 0 is out of range"}},
      {"NegativeBox",
       Components(R"({ "type": "BoxCollider2D", "size": [1, -2] })"),
       {kC0 + "size: -2 is out of range"}},
      {"ZeroCircle", Components(R"({ "type": "CircleCollider2D", "radius": 0 })"), {kC0 + "radius: 0 is out of range"}},
      {"NegativeCircle",
       Components(R"({ "type": "CircleCollider2D", "radius": -1 })"),
       {kC0 + "radius: -1 is out of range"}},
      {"FarPolygonPoint",
       Components(R"({ "type": "PolygonCollider2D", "points": [[0, 0], [1e6, 0], [0, 1]] })"),
       {kC0 + "points: 1e+06 is out of range: 'points' takes -10000 to 10000"}},
      {"FarOffset",
       Components(R"({ "type": "BoxCollider2D", "offset": [1e9, 0] })"),
       {kC0 + "offset: 1e+09 is out of range"}},
      {"ZeroMass", Components(R"({ "type": "Rigidbody2D", "mass": 0 })"), {kC0 + "mass: 0 is out of range"}},
      {"NegativeDamping",
       Components(R"({ "type": "Rigidbody2D", "linearDamping": -1 })"),
       {kC0 + "linearDamping: -1 is out of range"}},
      // Counts and durations that size allocations and loops.
      {"TwoBillionParticles",
       Components(R"({ "type": "ParticleSystem", "count": 2000000000, "playOnAwake": true })"),
       {kC0 + "count: 2e+09 is out of range: 'count' takes 0 to 10000"}},
      {"NegativeParticles",
       Components(R"({ "type": "ParticleSystem", "count": -5 })"),
       {kC0 + "count: -5 is out of range"}},
      {"EndlessParticles",
       Components(R"({ "type": "ParticleSystem", "lifetime": 1e30 })"),
       {kC0 + "lifetime: 1e+30 is out of range"}},
      {"IntegerBeyondInt",
       Components(R"({ "type": "ParticleSystem", "count": 10000000000 })"),
       {kC0 + "count: integer out of range"}},
      {"LoudAudio", Components(R"({ "type": "AudioSource", "volume": 1e9 })"), {kC0 + "volume: 1e+09 is out of range"}},
      {"HugeFont",
       Components(R"({ "type": "TextMesh", "fontSize": 100000 })"),
       {kC0 + "fontSize: 100000 is out of range"}},
      {"NegativeFont", Components(R"({ "type": "Text", "fontSize": -3 })"), {kC0 + "fontSize: -3 is out of range"}},
      {"ZeroCamera",
       Components(R"({ "type": "Camera", "orthographicSize": 0 })"),
       {kC0 + "orthographicSize: 0 is out of range"}},
      {"FastAnimator", Components(R"({ "type": "Animator", "speed": 1e9 })"), {kC0 + "speed: 1e+09 is out of range"}},
      {"InfiniteFrameRate",
       Components(R"({ "type": "Animator", "animations": "@animations/fast.json" })"),
       {kC0 + "animations: asset 'animations/fast.json': /states/run/fps: expected a number of frames per second"},
       {{"animations/fast.json", R"({ "states": { "run": { "frames": ["@sprites/floor.png"], "fps": 1e9 } } })"}}},
      {"HugeSpriteRegion",
       Components(R"({ "type": "SpriteRenderer", "sprite": "@sprites/region.json" })"),
       {kC0 + "sprite: asset 'sprites/region.json': /rect: expected [x, y, width, height] in pixels"},
       {{"sprites/region.json", R"({ "image": "@sprites/floor.png", "rect": [0, 0, 1e20, 1] })"}}},
      // Nav mesh settings and the grid they make.
      {"TinyNavCell",
       Components(R"({ "type": "NavMeshSettings", "cellSize": 0.001 })"),
       {kC0 + "cellSize: 0.001 is out of range: 'cellSize' takes 0.01 to 10"}},
      {"NavGridTooFine",
       Objects(Floor(300, 300) +
               R"(, { "name": "Nav", "components": [ { "type": "NavMeshSettings", "cellSize": 0.05 } ] })"),
       {"Case.json: object 'Nav', NavMeshSettings: at cell size 0.05 the nav mesh grid over the level has 3.6e+07 "
        "cells"}},
      {"NavGridOfAgent",
       Objects(Floor(600, 600) + R"(, { "name": "Walker", "components": [ { "type": "NavAgent" } ] })"),
       {"Case.json: object 'Walker', NavAgent: at cell size 0.1 the nav mesh grid"}},
      {"HugeAgent", Components(R"({ "type": "NavAgent", "radius": 1e6 })"), {kC0 + "radius: 1e+06 is out of range"}},
      {"FlatAgent",
       Components(R"({ "type": "NavMeshSettings", "agentHeight": 0 })"),
       {kC0 + "agentHeight: 0 is out of range"}},
      // Tile maps: sizes and their own validation.
      {"ZeroTiles", Objects(Floor(3, 3, 0)), {kC0 + "cellSize: 0 is out of range"}},
      {"NegativeTiles", Objects(Floor(3, 3, -1)), {kC0 + "cellSize: -1 is out of range"}},
      {"TileSymbolTwice",
       Components(R"({ "type": "Tilemap", "rows": ["#"], "legend": [ { "symbol": "#" }, { "symbol": "#" } ] })"),
       {"Case.json: object 'Thing', Tilemap: symbol '#' is listed twice"}},
      {"TooManyTiles", Objects(Floor(2000, 2)), {"Case.json: object 'Floor', Tilemap: the layer is 2000 × 2 tiles"}},
      {"TileLayerTooWide",
       Objects(Floor(200, 2, 100)),
       {"Case.json: object 'Floor', Tilemap: the layer is more than 10000 units across"}},
      // Asset names that leave assets/.
      {"SpriteUpTwo",
       Components(R"({ "type": "SpriteRenderer", "sprite": "@../../x" })"),
       {kC0 + "sprite: asset '../../x' must be a path inside the assets folder"}},
      {"SpriteUpOne",
       Components(R"({ "type": "SpriteRenderer", "sprite": "@../x" })"),
       {kC0 + "sprite: asset '../x' must be a path inside the assets folder"}},
      {"SpriteUpInside",
       Components(R"({ "type": "SpriteRenderer", "sprite": "@sprites/../../x" })"),
       {kC0 + "sprite: asset 'sprites/../../x' must be a path inside"}},
      {"SpriteAbsolute",
       Components(R"({ "type": "SpriteRenderer", "sprite": "@/etc/passwd" })"),
       {kC0 + "sprite: asset '/etc/passwd' must be a path inside the assets folder"}},
      {"TemplateUpTwo",
       Objects(R"({ "template": "@../../x" })"),
       {kAt + "template: asset '../../x' must be a path inside the assets folder"}},
      {"TemplateAbsolute",
       Objects(R"({ "template": "@/etc/passwd" })"),
       {kAt + "template: asset '/etc/passwd' must be"}},
      {"ReferenceUpTwo",
       Components(R"({ "type": "Joystick", "background": "@../../x", "handle": null })"),
       {kC0 + "background: asset '../../x' must be a path inside"}},
      {"TileSpriteUp",
       Components(R"({ "type": "Tilemap", "rows": ["#"], "legend": [ { "symbol": "#", "sprite": "@../x" } ] })"),
       {"Case.json: object 'Thing', Tilemap: symbol '#': asset '../x' must be a path inside"}},
      {"AnimationsUp",
       Components(R"({ "type": "Animator", "animations": "@../x.json" })"),
       {kC0 + "animations: asset '../x.json' must be"}},
      {"SpriteThroughLink",
       Components(R"({ "type": "SpriteRenderer", "sprite": "@sprites/out.png" })"),
       {kC0 + "sprite: asset 'sprites/out.png' leads outside the assets folder"},
       {},
       {{"sprites/out.png", "/etc/passwd"}}},
      {"TemplateThroughLink",
       Objects(R"({ "template": "@templates/out.json" })"),
       {kAt + "template: asset 'templates/out.json' leads outside the assets folder"},
       {},
       {{"templates/out.json", "/etc/passwd"}}},
      // A template's own bad numbers, named in the template's file.
      {"TemplateHugeCircle",
       Objects(R"({ "template": "@templates/Huge.json" })"),
       {"templates/Huge.json: /components/0/radius: 1e+20 is out of range"},
       {{"templates/Huge.json",
         R"({ "name": "Ball", "components": [ { "type": "CircleCollider2D", "radius": 1e20 } ] })"}}},
      // Wrong types and missing keys.
      {"RadiusAsText",
       Components(R"({ "type": "CircleCollider2D", "radius": "big" })"),
       {kC0 + "radius: expected a number, found a string"}},
      {"CountAsFraction",
       Components(R"({ "type": "ParticleSystem", "count": 3.9 })"),
       {kC0 + "count: expected an integer, found a number"}},
      {"SizeAsObject",
       Components(R"({ "type": "BoxCollider2D", "size": { "x": 1 } })"),
       {kC0 + "size: expected a list of 2 numbers"}},
      {"ObjectsAsNumber", R"({ "scene": "Case", "objects": 5 })", {"Case.json: /objects: expected a list of objects"}},
      {"ComponentWithoutType", Components("{}"), {"Case.json: /objects/0/components/0: a component needs \"type\""}},
      {"MissingRequired",
       Components(R"({ "type": "Joystick" })"),
       {kC0 + "background: field 'background' of Joystick must be set"}},
      {"UnknownComponent", Components(R"({ "type": "Nope" })"), {kC0 + "type: unknown component type 'Nope'"}},
      // Infinities and NaN (JSON holds neither: 1e999 reads as infinity).
      {"InfiniteRadius",
       Components(R"({ "type": "CircleCollider2D", "radius": 1e999 })"),
       {"Case.json: line 1, column 108: number overflow parsing '1e999'"}},
      {"MinusInfinitePosition",
       Objects(R"({ "name": "Thing", "position": [-1e999, 0] })"),
       {"Case.json: line 1, column", "number overflow parsing '-1e999'"}},
      {"InfiniteScale",
       Objects(R"({ "name": "Thing", "scale": 1e999 })"),
       {"Case.json: line 1, column", "number overflow parsing '1e999'"}},
      {"NaNAsText",
       Components(R"({ "type": "CircleCollider2D", "radius": "NaN" })"),
       {kC0 + "radius: expected a number, found a string"}},
      {"FarPosition",
       Objects(R"({ "name": "Thing", "position": [1e30, 0] })"),
       {kAt + "position: 1e+30 is out of range"}},
      // Malformed text.
      {"DeepNesting",
       R"({ "scene": "Case", "objects": )" + Deep(100000) + " }",
       {"Case.json: JSON nested deeper than 128 levels"}},
      {"InvalidUtf8", Objects("{ \"name\": \"\xff\xfe\" }"), {"Case.json: ", "ill-formed UTF-8"}},
      {"TooLarge",
       Objects(R"({ "name": ")" + std::string(17u << 20, 'x') + R"(" })"),
       {"Case.json: JSON text is larger than 16 MiB"}},
  };
}

// Reads the peak resident memory of this process from Linux's /proc. The text after "VmHWM:" has
// leading blanks and a trailing "kB", both of which std::stol copes with. If there is no such
// line, "0" keeps the conversion from throwing.
std::string PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return line.substr(6);
  return "0";
}

// In the child: both ways in, and the limits. Returns the report sent back.
std::string RunCase(const HostileCase& c) {
  namespace fs = std::filesystem;
  // Memory the process already held is subtracted later, so just the growth during the case
  // counts.
  long before = std::stol(PeakKilobytes());
  // The clock starts before the files are written, so the 2 s cover the setup, the load and the
  // check together.
  auto start = std::chrono::steady_clock::now();
  // A local of this function, so it is destroyed on return. The child then leaves through _exit,
  // which would not unwind anything still alive.
  TempAssets assets;
  assets.Write("scenes/Case.json", c.scene);
  assets.Write("scenes/scenes.json", R"({ "scenes": ["Case"] })");
  fs::create_directories(assets.root() + "/sprites");
  // A real image under the name the cases use. Rows that mention floor.png would otherwise fail
  // for a missing sprite and not for the fault they are about.
  fs::copy_file(std::string(STOREYS_SOURCE_DIR) + "/assets/sprites/ui/white.png", assets.root() + "/sprites/floor.png",
                fs::copy_options::overwrite_existing);
  for (auto& [path, text] : c.files) assets.Write(path, text);
  for (auto& [path, target] : c.links) {
    // The folder has to exist first, as create_symlink does not make parent folders.
    fs::create_directories(fs::path(assets.root() + "/" + path).parent_path());
    fs::create_symlink(target, assets.root() + "/" + path);
  }
  std::string error;
  SceneManager::LoadBuildList(error);

  std::vector<std::string> errors;
  // Loads by path. The result tells whether the scene was accepted, and the messages are searched
  // further down.
  bool loaded = SceneManager::LoadNow(assets.root() + "/scenes/Case.json", errors);
  if (loaded) Frame::Run(1.0f / 60);  // a scene let through must at least run without crashing
  std::ostringstream check;
  // Runs in the same process after the loader, whatever the loader said, so a problem that one way
  // finds and the other misses shows in the report.
  int problems = CheckAllContent(check);

  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // From kB to MB in whole numbers: growth of 600000 kB counts as 585 MB, over the limit.
  long grown = (std::stol(PeakKilobytes()) - before) / 1024;
  std::ostringstream report;
  // True when a single line holds all the expected parts. Parts spread over two lines do not
  // count, since one message has to name the file, the place and the reason together.
  auto named = [&](const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      bool all = true;
      for (auto& part : c.expected) all = all && line.find(part) != std::string::npos;
      if (all) return true;
    }
    return false;
  };
  std::string loaderText;
  // One message to a line, so the loader's list can go through the same search as the text of the
  // check.
  for (auto& e : errors) loaderText += e + "\n";
  // Findings are gathered as text and not as test assertions, because an assertion failing in the
  // child would not be counted in the parent. When the expected message is missing, the ones that
  // did come are added to show what changed.
  if (loaded) report << "the loader accepted the scene\n";
  else if (!named(loaderText)) report << "the loader's messages lack the expected one:\n" << loaderText;
  if (problems == 0) report << "--check found no problem\n";
  else if (!named(check.str())) report << "--check's messages lack the expected one:\n" << check.str();
  // The limits are checked apart from the messages, so a case can be refused correctly and still
  // fail for being slow or large.
  if (seconds > kMaxSeconds) report << "took " << seconds << " s\n";
  if (grown > kMaxMegabytes) report << "peak memory grew by " << grown << " MB\n";
  return report.str();
}

class HostileContent : public EngineFixture, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileContent, IsRefusedByLoaderAndCheckWithinLimits) {
  // The parent learns the outcome in two ways: the text sent through the pipe, and how the child
  // ended. The pipe is made before the fork so that both processes hold its ends.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    std::string report = RunCase(GetParam());
    size_t done = 0;
    while (done < report.size()) {
      // write may take fewer bytes than it is offered, so the loop goes on from where it stopped.
      // If the pipe fails, exit status 3 makes the parent's status check fail, since a cut-off
      // report can't be relied on.
      ssize_t n = write(fds[1], report.data() + done, report.size() - done);
      if (n <= 0) _exit(3);
      done += static_cast<size_t>(n);
    }
    // _exit and not return: the child is a copy of the whole test program and must not go on to
    // the remaining tests, run exit handlers or flush output buffers it shares with the parent.
    _exit(0);
  }
  // The parent has to close its copy of the write end. While one is open, read sees no end of file
  // after the child exits, and each case would wait for the deadline.
  close(fds[1]);
  // A case that hangs fails instead of stalling the suite.
  std::string report;
  // Far above the 2 s limit, so a merely slow case can finish and report its time; this is for one
  // that does not end at all.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  char buffer[4096];
  bool hung = false;
  for (;;) {
    pollfd ready{fds[0], POLLIN, 0};
    // Waits at most a second, so the deadline is looked at regularly while the child is silent. A
    // closed pipe also counts as ready, and the read then returns 0.
    if (poll(&ready, 1, 1000) == 1) {
      ssize_t n = read(fds[0], buffer, sizeof buffer);
      // End of file: the child has exited or crashed. Which of the two it was is decided from its
      // status below.
      if (n <= 0) break;
      report.append(buffer, static_cast<size_t>(n));
    } else if (std::chrono::steady_clock::now() > deadline) {
      // The loop ends here without waiting for the pipe; the killed child is collected by waitpid
      // below.
      kill(child, SIGKILL);
      hung = true;
      break;
    }
  }
  close(fds[0]);
  int status = 0;
  // Comes after the pipe is drained. Waiting first could block both sides, the child on a full
  // pipe and the parent on the child. It also collects the child, so no dead processes pile up
  // over the cases.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Checked before the signal, because a child killed at the deadline would otherwise be reported
  // as crashed.
  ASSERT_FALSE(hung) << "still running after 60 s";
  ASSERT_TRUE(WIFEXITED(status)) << "crashed with signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  // An empty report means success; otherwise the failure prints the child's findings.
  EXPECT_EQ(report, "");
}

// The row's name becomes part of the test's name, so a new row needs one that is unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Content, HostileContent, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HostileCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace engine::testing
