// ScenarioRunner: plays a scenario file — a scene, a script of input and
// checks — headless, for level designers and end-to-end tests. Prints one
// line per check and "N passed, M failed" last. A "watch" step switches on
// a named invariant checked after every later frame; a "screenshot" step
// writes what the camera shows; { "frames": N, "untilScene": "X" } plays at
// most N frames, ending once scene X plays (a background load is waited
// for, so the result does not depend on the machine's speed).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/ScreenshotKey.h"
#include "engine/app/ScreenshotWriter.h"
#include "engine/content/Json.h"

namespace engine {

struct ScenarioOptions {
  // Where "screenshot" steps write; empty: the scenario's data folder (a fresh one goes at the end).
  std::filesystem::path shotsDir;
  // Written after the last step when not empty.
  std::filesystem::path lastFrameShot;
  // From --seed: replaces the scenario's own "seed" (or the first of its "seeds"),
  // so one playthrough can be proven under several seeds.
  std::optional<unsigned> seed;
};

class ScenarioRunner {
 public:
  explicit ScenarioRunner(std::ostream& out, ScenarioOptions options = {}) : out_(out), options_(std::move(options)) {}
  // Returns the exit status: 0 only when every check passed and the file was sound.
  int RunFile(const std::string& path);
  int Run(const JsonValue& scenario, const std::string& file);

  int passed() const { return passed_; }
  // The folder of a "dataDir": "fresh" store, which the caller removes when done with it.
  const std::filesystem::path& freshDataDir() const { return freshDataDir_; }
  int failed() const { return failed_; }

 private:
  // One stage per kind of step; each returns false when the step was at fault.
  using StagePlay = bool (ScenarioRunner::*)(const JsonValue& step, const std::string& pointer);
  struct Stage {
    const char* key;
    StagePlay play;
  };
  static const std::vector<Stage>& Stages();

  bool Step(const JsonValue& step, const std::string& pointer);
  bool FramesStep(const JsonValue& step, const std::string& pointer);
  bool SecondsStep(const JsonValue& step, const std::string& pointer);
  bool AxisStep(const JsonValue& step, const std::string& pointer);
  bool KeyStep(const JsonValue& step, const std::string& pointer);
  bool MouseStep(const JsonValue& step, const std::string& pointer);
  bool TouchStep(const JsonValue& step, const std::string& pointer);
  bool CallStep(const JsonValue& step, const std::string& pointer);
  bool PlaceStep(const JsonValue& step, const std::string& pointer);
  bool SetStep(const JsonValue& step, const std::string& pointer);
  bool StaticStep(const JsonValue& step, const std::string& pointer);
  bool ExpectStep(const JsonValue& step, const std::string& pointer);
  bool WatchStep(const JsonValue& step, const std::string& pointer);
  bool ScreenshotStep(const JsonValue& step, const std::string& pointer);

  // A named invariant switched on by a "watch" step.
  struct Watch {
    std::string name;
    std::string pointer;  // of the step that switched it on
    long frames = 0;      // frames it held
  };
  void CheckWatches();
  void EndWatch(const Watch& watch);
  std::filesystem::path ShotsDir() const;
  bool Screenshot(const std::filesystem::path& file, const std::string& pointer);
  void Frames(long count);
  void Check(bool ok, const std::string& what, const std::string& detail);
  void Expect(const JsonValue& step, const std::string& p);
  bool Problem(const std::string& pointer, const std::string& what);

  std::ostream& out_;
  ScenarioOptions options_;
  ScreenshotWriter screenshots_;
  ScreenshotKey screenshotKey_{screenshots_};
  std::vector<Watch> watches_;
  long frame_ = 0;  // frames played since the scene loaded
  std::string file_;
  int passed_ = 0;
  int failed_ = 0;
  std::filesystem::path freshDataDir_;
};

}  // namespace engine
