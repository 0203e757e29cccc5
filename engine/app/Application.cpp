/*
 * Carries a run from its arguments to its exit status. Main parses the options, finds the data
 * folder, sets up the engine and opens the settings store, in that order. It then either hands a
 * scenario to ScenarioRunner or opens a presenter, loads the first scene and enters RunLoop. The
 * options live in LaunchOptions::Current(), which Main also changes when a mode implies headless.
 * The helpers print their own failures, so Main just returns a status.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "engine/app/AssetsLocator.h"
#include "engine/app/CommandLine.h"
#include "engine/app/ContentCheck.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/FocusPause.h"
#include "engine/app/Frame.h"
#include "engine/app/FrameStats.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/app/ScreenshotKey.h"
#include "engine/app/ScreenshotWriter.h"
#include "engine/content/Assets.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Presenter.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

namespace {
// A headless frame advances by this fixed step however long it really took, so 60 frames are one
// second of game time on a fast or slow machine.
constexpr float kHeadlessDelta = 1.0f / 60.0f;

bool OpenSettings(const LaunchOptions& o) {
  DataFolder folder = DataFolder::Resolve(o.dataDir);
  if (!folder.ok()) {
    std::cerr << "storeys: " << folder.error << "\n";
    return false;
  }
  // The store prints its own notices (a damaged file moved aside, saving off).
  SettingsStore::SetCurrent(std::make_unique<SettingsStore>(folder.path));
  return true;
}

// The window (or the offscreen target of a headless screenshot); none for
// a plain headless run. Made before anything loads, so a run without a
// display fails at once with one line.
bool OpenPresenter(const LaunchOptions& o, std::unique_ptr<Presenter>& presenter) {
  // Succeeds with a null presenter, so code after this call must test the pointer, not just the
  // result.
  if (o.headless && o.screenshot.empty()) return true;
  DisplayOptions display;
  display.headless = o.headless;
  display.fullscreen = o.fullscreen;
  display.renderer = o.renderer;
  display.vsync = o.vsync;
  display.verbose = o.verbose;
  std::string error;
  presenter = Presenter::Create(display, error);
  if (presenter) return true;
  if (!o.headless) std::cerr << "storeys: cannot open a window (" << error << "); use --headless to run without one\n";
  else std::cerr << "storeys: cannot take a screenshot: " << error << "\n";
  return false;
}

// Frames per second the loop keeps to: the game's target frame rate, and
// without vsync at most the cap (0: none); 0 when nothing limits it.
double FrameRateLimit(const LaunchOptions& o, const Presenter& presenter) {
  // A target of zero or less counts as no limit. Without vsync, a target of 60 and a cap of 144
  // give 60, and no target gives 144; with vsync the cap is ignored but a target still applies.
  double limit = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 0;
  if (!presenter.vsync() && o.fpsCap > 0) limit = limit > 0 ? std::min<double>(limit, o.fpsCap) : o.fpsCap;
  return limit;
}

int RunLoop(const LaunchOptions& o, std::unique_ptr<Presenter>& presenter) {
  FocusPause focusPause;
  // -1 means no end. An explicit count wins, 0 included; otherwise a headless run stops after one
  // frame.
  long frames = o.frames >= 0 ? o.frames : (o.headless ? 1 : -1);
  auto last = std::chrono::steady_clock::now();
  FrameStats stats;
  ScreenshotWriter screenshots(presenter.get());
  ScreenshotKey screenshotKey(screenshots);
  for (long i = 0; frames < 0 || i < frames; ++i) {
    if (presenter && !presenter->PumpEvents()) break;
    focusPause.Update();
    float delta = kHeadlessDelta;
    auto now = std::chrono::steady_clock::now();
    if (i > 0) stats.Add(std::chrono::duration<double, std::milli>(now - last).count());
    if (!o.headless) delta = std::chrono::duration<float>(now - last).count();
    last = now;
    Frame::Run(delta);
    screenshotKey.Update();
    if (presenter && !o.headless) presenter->Present(SceneManager::activeScene());
    if (Application::quitRequested()) break;
    if (!o.headless && presenter) {
      // The wait counts from the frame's start, so work is part of the period: at a limit of 50 a
      // frame has 20 ms, and one that took 5 ms sleeps about 15. A frame already over its period
      // does not wait.
      if (double limit = FrameRateLimit(o, *presenter); limit > 0)
        std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / limit));
    }
  }
  if (o.frameStats) {
    // The last frame has no following pass to time it: three frames give two samples in the loop
    // and the third here.
    stats.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - last).count());
    stats.Print(std::cout);
  }
  if (!o.screenshot.empty()) {
    std::string error;
    if (!screenshots.Write(o.screenshot, error)) {
      std::cerr << "storeys: " << o.screenshot << ": " << error << "\n";
      return 1;
    }
  }
  return 0;
}
}  // namespace

int Application::Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return Main(args);
}

int Application::Main(const std::vector<std::string>& args) {
  ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << "storeys: " << parsed.error << "\n" << UsageText();
    return 2;
  }
  LaunchOptions& o = LaunchOptions::Current();
  o = parsed.options;
  // Answered before the data search, so help and version work without the assets.
  if (o.help) {
    std::cout << UsageText();
    return 0;
  }
  if (o.version) {
    std::cout << "storeys " << STOREYS_VERSION << "\n";
    return 0;
  }
  AssetsLocator::Found data = AssetsLocator::Find(AssetsLocator::PlacesForThisProgram());
  if (!data.ok()) {
    std::cerr << "storeys: " << data.error << "\n";
    return 1;
  }
  if (!data.warning.empty()) std::cerr << "storeys: " << data.warning << "\n";
  Assets::SetRoot(std::filesystem::absolute(data.folder).string());
  // SDL reads these variables when it starts, so they are set before the engine is. The final 0
  // keeps a value already in the environment.
  if (o.headless || !o.scenario.empty() || o.check) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    o.headless = true;
  }
  SetUpEngine();
  if (o.check) return CheckAllContent(std::cout) == 0 ? 0 : 1;

  // Seeded before onStart and the scene load, so random numbers drawn there repeat too.
  if (o.seed) Random::Seed(*o.seed);
  if (!OpenSettings(o)) return 1;
  if (o.inputMode == InputMode::Touch) Input::SetMouseAsTouch(true);
  if (onStart) onStart();

  int status = 0;
  std::filesystem::path scratch;  // a scenario's fresh data folder, removed at the end
  if (!o.scenario.empty()) {
    ScenarioRunner runner(std::cout, {.shotsDir = o.shots, .lastFrameShot = o.screenshot, .seed = o.seed});
    status = runner.RunFile(o.scenario);
    scratch = runner.freshDataDir();
  } else {
    std::vector<std::string> errors;
    std::string first = !o.sceneFile.empty() ? o.sceneFile : (!o.scene.empty() ? o.scene : "MainMenu");
    if (!o.scene.empty() && !std::filesystem::exists(SceneManager::SceneFilePath(o.scene))) {
      std::cerr << "storeys: no scene named '" << o.scene << "' (looked for " << SceneManager::SceneFilePath(o.scene)
                << ")\n";
      return 1;
    }
    // Lives only in this block, so it is destroyed before the quit hooks and the unloading below.
    std::unique_ptr<Presenter> presenter;
    if (!OpenPresenter(o, presenter)) return 1;
    if (!SceneManager::LoadNow(first, errors)) return 1;  // the problems were reported
    status = RunLoop(o, presenter);
  }
  if (Scene* s = SceneManager::activeScene()) s->RunQuitHooks();
  SceneManager::UnloadAll();
  if (!scratch.empty()) {
    // A store without a folder takes over first, so the current store does not point into the
    // folder being deleted. A failed removal is ignored and leaves the status as it was.
    SettingsStore::SetCurrent(std::make_unique<SettingsStore>());
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
  }
  return status;
}

}  // namespace engine
