/*
 * Checks that options kept in the settings store reach what they control: camera shake, the kill
 * flash and the window. The shake and flash tests write raw integers to the store, trigger the
 * effect and measure the scene objects, so out-of-range values reach the reading side. The window
 * test goes through the GameOptions setters and looks at both the stored values and the requests
 * left for the window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "game/Camera/CameraPositionManager.h"
#include "game/Other/BackgroundGradient.h"
#include "game/Other/GameOptions.h"
#include "tests/game/GameWorld.h"

using namespace game;

namespace {

class GameOptionsTest : public game::testing::GameWorld {
 protected:
  void TearDown() override {
    // Window state is static, so a request left by one test would otherwise carry into the next.
    engine::Window::Reset();
    GameWorld::TearDown();
  }
  // The farthest the shaken camera strays from where it rests during one shake.
  static float LargestJolt(int percent) {
    Store().SetInt("ShakeIntensity", percent);
    auto& camera = Get<CameraPositionManager>("Camera");
    engine::Transform& shaken = *camera.cameraTransform.Get();
    camera.OnShoot(1.0f, 3);
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
      Steps(1);
      // The lens has no position of its own in the scene, so it rests at local (0, 0) and this
      // length is the jolt.
      largest = std::max(largest, shaken.localPosition().xy().Length());
    }
    return largest;
  }
};

TEST_F(GameOptionsTest, ShakesScaleWithTheStoredIntensity) {
  Load(R"({ "scene": "S", "objects": [
    { "id": "rig", "name": "Camera", "components": [ { "type": "CameraPositionManager", "cameraTransform": "#lens",
        "rotationAngle": 0, "animationSpeed": 0.05 } ],
      "children": [ { "id": "lens", "name": "Lens" } ] } ] })");
  Steps(1);
  const float full = LargestJolt(100);
  // Without this bound a camera that never shakes would pass the ratio checks, as 0 is within 0 of
  // 0.
  EXPECT_GT(full, 0.5f);
  EXPECT_NEAR(LargestJolt(40), 0.4f * full, 0.05f * full);
  // Exact zero also needs the 40 % shake to have settled within LargestJolt's 30 steps.
  EXPECT_EQ(LargestJolt(0), 0.0f);
  EXPECT_NEAR(LargestJolt(250), full, 0.05f * full);  // held to 100 %
  EXPECT_EQ(GameOptions::ShakePercent(), 100);
}

// The kill flash by the stored reduction: full white, a third of the way, or none.
TEST_F(GameOptionsTest, TheKillFlashFollowsTheFlashReduction) {
  const engine::Rgba base{0.3f, 0.0f, 0.6f, 1};
  struct Case {
    int stored;
    engine::Rgba during;
  } cases[] = {
      {0, engine::Rgba::White()},
      {1, engine::Rgba::Lerp(base, engine::Rgba::White(), 1.0f / 3)},
      {2, base},
      {7, base},  // out of range: held to "off"
  };
  for (const Case& c : cases) {
    Store().SetInt("FlashReduction", c.stored);
    Load(R"({ "scene": "S", "objects": [
      { "id": "back", "name": "Background", "components": [
          { "type": "SpriteRenderer", "color": [0.3, 0, 0.6, 1] },
          { "type": "BackgroundGradient", "spriteRenderer": "#back", "colors": [[0.3, 0, 0.6, 1]],
            "colorSwitchSpeed": 0 } ] } ] })");
    Steps(1);
    auto& sprite = Get<engine::SpriteRenderer>("Background");
    Get<BackgroundGradient>("Background").OnKill();
    // Read with no step after OnKill, which colours the sprite at once; for stored 1, red is 0.3 +
    // 0.7 / 3 = 0.533.
    for (int channel = 0; channel < 3; ++channel) {
      const float want[] = {c.during.r, c.during.g, c.during.b};
      const float got[] = {sprite.color.r, sprite.color.g, sprite.color.b};
      EXPECT_NEAR(got[channel], want[channel], 1e-4f) << "stored " << c.stored;
    }
    // Ten steps of 0.02 s outlast the 0.1 s flash, and at speed 0 the palette does not blend, so
    // the flash itself must restore base.
    Steps(10);
    EXPECT_NEAR(sprite.color.r, base.r, 1e-4f) << "stored " << c.stored;
  }
}

TEST_F(GameOptionsTest, WindowOptionsAreStoredAndReachTheWindow) {
  GameOptions::SetFullscreen(true);
  GameOptions::SetWindowSize({1920, 1080});
  GameOptions::SetPauseWhenUnfocused(true);
  EXPECT_EQ(Store().GetInt("Fullscreen"), 1);
  EXPECT_EQ(Store().GetInt("WindowWidth"), 1920);
  // A missing request reads as false and fails here too.
  EXPECT_TRUE(engine::Window::TakeFullscreenRequest().value_or(false));
  EXPECT_EQ(engine::Window::TakeSizeRequest().value_or(engine::WindowSize{}), (engine::WindowSize{1920, 1080}));
  EXPECT_TRUE(engine::Window::pauseWhenUnfocused());
  // A size the options do not offer (a hand-edited store) reads as the first one.
  Store().SetInt("WindowWidth", 333);
  EXPECT_EQ(GameOptions::WindowSize(), GameOptions::kWindowSizes.front());
}

}  // namespace
