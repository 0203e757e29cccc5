/*
 * Runs colour and alpha tweens on a SpriteRenderer and a TextMesh and compares their colours part
 * way and at the end. SetUp provides an empty scene; a test adds objects to it, starts tweens,
 * then steps frames of fixed length, since the values are expected to change as frames run. The
 * last test kills by target and checks which handles stay active.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Frame.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/core/EngineFixture.h"

using namespace engine;

namespace {

// A sixteenth of a second: 8 frames are half of a one-second tween and 16 frames its end, with no
// rounding in the sum.
constexpr float kDt = 0.0625f;

class RenderTweensTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    scene = &Empty();
  }
  static void Frames(int n) { RunFrames(n, kDt); }
  Scene* scene = nullptr;
};

TEST_F(RenderTweensTest, SpriteAndWorldTextFadesChangeOnlyAlpha) {
  auto& sprite = scene->CreateObject("sprite").AddComponent<SpriteRenderer>();
  sprite.color = {1, 0.5f, 0.25f, 1};
  auto& label = scene->CreateObject("label").AddComponent<TextMesh>();
  label.color = {0, 1, 0, 0};
  RenderTweens::Fade(sprite, 0, 1);
  RenderTweens::Fade(label, 1, 1);
  Frames(8);
  EXPECT_NEAR(sprite.color.a, 0.5f, 1e-5f);
  EXPECT_NEAR(label.color.a, 0.5f, 1e-5f);
  Frames(8);
  EXPECT_EQ(sprite.color, (Rgba{1, 0.5f, 0.25f, 0}));
  EXPECT_EQ(label.color, (Rgba{0, 1, 0, 1}));
}

TEST_F(RenderTweensTest, ColourTweenBlendsAllChannels) {
  auto& sprite = scene->CreateObject("sprite").AddComponent<SpriteRenderer>();
  RenderTweens::Color(sprite, Rgba::Black(), 0.5f);
  Frames(4);
  EXPECT_NEAR(sprite.color.r, 0.5f, 1e-5f);
  EXPECT_EQ(sprite.color.a, 1);
  Frames(4);
  EXPECT_EQ(sprite.color, Rgba::Black());
}

TEST_F(RenderTweensTest, KillingATargetsTweensLeavesOtherTargetsAlone) {
  auto& sprite = scene->CreateObject("sprite").AddComponent<SpriteRenderer>();
  Tween fade = RenderTweens::Fade(sprite, 0, 1);
  Tween move = Tweens::MoveX(sprite.transform(), 1, 1);
  Frames(4);
  // Kill matches the object the tween was started on, so a component and its transform count as
  // separate targets.
  EXPECT_EQ(Tweens::Kill(sprite), 1);  // the renderer's tween, not its transform's
  EXPECT_FALSE(fade.IsActive());
  EXPECT_TRUE(move.IsActive());
  // 4 of 16 frames from alpha 1 towards 0 gives 1 − 0.25, and the kill leaves it there.
  EXPECT_NEAR(sprite.color.a, 0.75f, 1e-5f);
}

}  // namespace
