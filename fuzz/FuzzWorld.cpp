/*
 * Prepares the engine once per process and returns its global state to a fixed start between
 * inputs. SetUp sends scene errors to one shared list, which Reset empties. Reset uses the
 * settings store that SetUp installs, so SetUp must come first.
 */
#include "fuzz/FuzzWorld.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/app/EngineSetup.h"
#include "engine/app/Frame.h"
#include "engine/content/Assets.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Statics.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Screen.h"
#include "engine/storage/SettingsStore.h"
#include "game/GameTypes.h"
#include "tests/engine/storage/TempFolder.h"

namespace fuzz {

namespace {
std::vector<std::string> reportedErrors;

// Created on first use and kept until the process exits, so the store's path outlives every input.
engine::testing::TempFolder& DataFolder() {
  static engine::testing::TempFolder folder;
  return folder;
}
}  // namespace

void FuzzWorld::SetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  // The final 0 keeps a value already in the environment, so a caller can choose other drivers or
  // assets.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("STOREYS_DATA", STOREYS_SOURCE_DIR "/assets", 0);
  engine::SetUpEngine();
  game::RegisterGameTypes();
  engine::Scene::SetErrorSink([](const std::string& message) { reportedErrors.push_back(message); });
  engine::SettingsStore::SetCurrent(std::make_unique<engine::SettingsStore>(DataFolder().path()));
  std::string ignored;
  engine::SceneManager::LoadBuildList(ignored);
}

void FuzzWorld::Reset() {
  engine::SceneManager::UnloadAll();
  engine::Statics::ResetAll();
  engine::Time::Reset();
  engine::Frame::Reset();
  engine::Input::Reset();
  engine::PhysicsLayers::Reload();
  engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  engine::SettingsStore::Current().DeleteAll();
  // A fixed seed makes the same input draw the same random numbers.
  engine::Random::Seed(1);
  // Cleared last, so errors reported during the reset are not counted against the next input.
  reportedErrors.clear();
}

const std::vector<std::string>& FuzzWorld::reported() { return reportedErrors; }

void FuzzWorld::Show(const std::vector<std::string>& problems) {
  static const bool verbose = std::getenv("STOREYS_FUZZ_VERBOSE") != nullptr;
  if (!verbose) return;
  for (const std::string& p : problems) std::fprintf(stderr, "  %s\n", p.c_str());
}

}  // namespace fuzz
