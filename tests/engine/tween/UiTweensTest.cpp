/*
 * Tweens interface values (text colour, group alpha, slider value and anchored position) and
 * checks them half way or at the end. As frames advance, the tweens write to the components
 * themselves, which the tests read back directly. The slider test also listens to valueChanged,
 * because a tweened value has to reach listeners too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Frame.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/core/EngineFixture.h"

using namespace engine;

namespace {

// A sixteenth of a second, so half a second is exactly 8 frames.
constexpr float kDt = 0.0625f;

class UiTweensTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    scene = &Empty();
  }
  static void Frames(int n) { RunFrames(n, kDt); }
  Scene* scene = nullptr;
};

TEST_F(UiTweensTest, TextAndGroupFades) {
  GameObject& panel = scene->CreateObject("panel");
  panel.AddComponent<RectTransform>();
  auto& text = panel.AddComponent<Text>();
  text.color = {1, 0, 0, 1};
  auto& group = scene->CreateObject("group").AddComponent<CanvasGroup>();
  group.alpha = 0;
  UiTweens::Fade(text, 0.5f, 1);
  UiTweens::Fade(group, 1, 0.5f);
  Frames(4);
  // The group's fade lasts 8 frames and the text's 16, so they run side by side and end at
  // different times.
  EXPECT_NEAR(group.alpha, 0.5f, 1e-5f);
  Frames(12);
  EXPECT_EQ(group.alpha, 1);
  EXPECT_EQ(text.color, (Rgba{1, 0, 0, 0.5f}));
}

TEST_F(UiTweensTest, SliderValueTweenNotifiesListeners) {
  GameObject& o = scene->CreateObject("slider");
  o.AddComponent<RectTransform>();
  auto& slider = o.AddComponent<Slider>();
  std::vector<float> heard;
  slider.valueChanged.Attach([&](float v) { heard.push_back(v); });
  Tween t = UiTweens::Value(slider, 1, 0.5f);
  Frames(4);
  EXPECT_NEAR(slider.value, 0.5f, 1e-5f);
  Frames(4);
  EXPECT_EQ(slider.value, 1);
  EXPECT_TRUE(t.IsComplete());
  ASSERT_FALSE(heard.empty());
  // The last notice must carry the end value; how many notices came before it is left open.
  EXPECT_EQ(heard.back(), 1);
}

TEST_F(UiTweensTest, AnchoredPositionTween) {
  GameObject& o = scene->CreateObject("tile");
  auto& rect = o.AddComponent<RectTransform>();
  rect.SetAnchoredPosition({0, 0});
  UiTweens::AnchorPos(rect, {100, -50}, 1).SetEase(Ease::InOutSine);
  Frames(8);
  // In-out sine is symmetric, so half the time is half the way, as it would be with a linear ease.
  EXPECT_NEAR(rect.AnchoredPosition().x, 50, 1e-3f);
  Frames(8);
  EXPECT_NEAR(rect.AnchoredPosition().x, 100, 1e-3f);
  EXPECT_NEAR(rect.AnchoredPosition().y, -50, 1e-3f);
}

}  // namespace
