// Helpers of the render tests: a scene from JSON text made the active
// scene, and a small offscreen target to look at it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/EngineSetup.h"
#include "engine/content/SceneFile.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Offscreen.h"

namespace engine::testing {

inline void ResetWorld() {
  SetUpEngine();
  SceneManager::UnloadAll();
  Time::Reset();
  Input::Reset();
}

// `objects` is the body of the scene's object list.
inline Scene& ActivateScene(const std::string& objects) {
  BuiltScene built =
      BuildScene(ParseSceneText("{ \"scene\": \"RenderTest\", \"objects\": [" + objects + "] }", "test.json"));
  for (auto& e : built.errors) ADD_FAILURE() << e;
  if (!built.scene) throw std::runtime_error("test scene did not build");
  Scene& scene = *built.scene;
  SceneManager::SetActive(std::move(built.scene));
  return scene;
}

inline std::unique_ptr<Offscreen> Target(int w = 320, int h = 180) {
  std::string error;
  auto t = Offscreen::Create(w, h, error);
  EXPECT_TRUE(t) << error;
  return t;
}

inline std::string Describe(Pixel p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " +
         std::to_string(p.a) + ")";
}

// Colours within a couple of steps: scaling and blending round.
inline ::testing::AssertionResult Near(Pixel actual, Pixel expected, int tolerance = 3) {
  auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << Describe(actual) << ", expected " << Describe(expected);
}

}  // namespace engine::testing
