// A scene built from text and played for a few headless frames, as a level
// starts: a scene with problems is refused with messages, a scene that
// builds runs its hooks, physics, navigation and game code, and whatever
// goes wrong while it plays is reported by the scene, never a crash.
#include <memory>
#include <string>

#include "engine/app/Frame.h"
#include "engine/content/SceneFile.h"
#include "engine/content/SceneManager.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

namespace {
constexpr int kFrames = 30;
constexpr float kFrameDelta = 1.0f / 60.0f;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::FuzzWorld::SetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzWorld::Reset();
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::BuiltScene built = engine::BuildScene(engine::ParseSceneText(text, "Fuzz.json"));
  fuzz::FuzzWorld::Show(built.errors);
  if (built.scene) {
    engine::SceneManager::SetActive(std::move(built.scene));
    for (int i = 0; i < kFrames; ++i) engine::Frame::Run(kFrameDelta);
  }
  engine::SceneManager::UnloadAll();
  fuzz::FuzzWorld::Show(fuzz::FuzzWorld::reported());
  return 0;
}
