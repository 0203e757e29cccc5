// Animator: state switching, frame timing, freezing, bad names; animation set files.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/Frame.h"
#include "engine/render/AnimationSet.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "tests/engine/render/RenderTestScene.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

// "walk": 4 looping frames at 10 fps; "punch": 3 held frames at 10 fps; "idle": one frame.
Asset<AnimationSet> MakeSet(std::vector<Asset<Sprite>>& sprites) {
  // Each sprite is a separate object, so tests can tell by pointer which frame is shown:
  // sprites[0] is idle, 1 to 4 are walk and 5 to 7 are punch. The vector is filled from its end,
  // so it must come in empty for these indices to hold.
  for (int i = 0; i < 8; ++i)
    sprites.emplace_back("frame" + std::to_string(i), Sprite::Solid({static_cast<float>(i) / 8.0f, 0, 0, 1}));
  auto set = std::make_shared<AnimationSet>();
  set->Add({"idle", {sprites[0]}, 1, true});
  set->Add({"walk", {sprites[1], sprites[2], sprites[3], sprites[4]}, 10, true});
  set->Add({"punch", {sprites[5], sprites[6], sprites[7]}, 10, false});
  return Asset<AnimationSet>("test.json", set);
}

// Gives each test a fresh scene with one object whose animator writes into the SpriteRenderer
// beside it. The two pointers belong to that scene and are valid only while it lives.
struct AnimatorFixture : ::testing::Test {
  std::vector<Asset<Sprite>> sprites;
  Animator* animator = nullptr;
  SpriteRenderer* renderer = nullptr;

  void SetUp() override {
    testing::ResetWorld();
    Scene& scene = testing::ActivateScene(
        R"({ "name": "Body", "components": [ { "type": "SpriteRenderer" }, { "type": "Animator" } ] })");
    animator = scene.FindObject("Body")->GetComponent<Animator>();
    renderer = scene.FindObject("Body")->GetComponent<SpriteRenderer>();
    // Set from code because the animation set is built in memory and has no file the scene's JSON
    // could name.
    animator->animations = MakeSet(sprites);
  }
  // At 10 fps a picture lasts 0.1 s, which is four frames of the default 0.025 s. Five frames give
  // 0.125 s and so picture 1, counting from 0.
  void Run(int frames, float dt = 0.025f) {
    for (int i = 0; i < frames; ++i) Frame::Run(dt);
  }
  const Sprite* shown() const { return renderer->sprite.Get(); }
};

TEST_F(AnimatorFixture, PlayLeavesARunningStateAlone) {
  animator->Play("walk");
  // Checked before any frame runs: Play puts the first picture on the renderer at once.
  EXPECT_EQ(shown(), sprites[1].Get());
  Run(5);  // 0.125 s: frame 1
  EXPECT_EQ(animator->frameIndex(), 1);
  animator->Play("walk");
  EXPECT_EQ(animator->frameIndex(), 1) << "the same state keeps running";
  EXPECT_NEAR(animator->stateTime(), 0.125f, 1e-4);
  Run(4);  // 0.225 s: frame 2
  EXPECT_EQ(shown(), sprites[3].Get());
  // No frame runs between the two calls, so passing through idle is by itself enough to reset the
  // time of walk.
  animator->Play("idle");
  animator->Play("walk");
  EXPECT_EQ(animator->frameIndex(), 0) << "another state in between restarts it";
  EXPECT_EQ(shown(), sprites[1].Get());
}

TEST_F(AnimatorFixture, LoopingWrapsAndHeldStatesStopOnTheirLastFrame) {
  animator->Play("walk");
  // 0.45 s at 10 fps is picture 4, and 4 modulo the four pictures of walk is 0.
  Run(18);  // 0.45 s: frame 4 → wraps to 0
  EXPECT_EQ(animator->frameIndex(), 0);
  EXPECT_FALSE(animator->isFinished());
  animator->Play("punch");
  Run(8);  // 0.2 s: last frame
  EXPECT_EQ(shown(), sprites[7].Get());
  // Reaching the last picture isn't the end. The state counts as finished once that picture has
  // had its own 0.1 s, which the 20 frames below more than cover.
  EXPECT_FALSE(animator->isFinished());
  Run(20);
  EXPECT_EQ(shown(), sprites[7].Get());
  EXPECT_TRUE(animator->isFinished());
}

TEST_F(AnimatorFixture, DisabledOrPausedItKeepsItsFrame) {
  animator->Play("walk");
  Run(5);
  animator->SetEnabled(false);
  // If the animator still ran, these 0.25 s would take it from picture 1 to picture 3.
  Run(10);
  EXPECT_EQ(shown(), sprites[2].Get());
  // Another sprite shown while it is off (a corpse) stays, even when the animator is told to play.
  renderer->sprite = sprites[0];
  // While disabled, Play records the state but leaves the renderer alone. The picture appears with
  // the first frame after enabling.
  animator->Play("punch");
  Run(3);
  EXPECT_EQ(shown(), sprites[0].Get());
  animator->SetEnabled(true);
  Run(1);
  EXPECT_EQ(shown(), sprites[5].Get()) << "the state asked for while off shows once it runs";
  Time::SetTimeScale(0);
  // Half a second of unscaled time would carry punch to its last picture, so staying on sprites[5]
  // shows that it follows scaled time.
  Run(20);
  EXPECT_EQ(shown(), sprites[5].Get()) << "game time drives it";
  // The time scale is global, so it must be put back or later tests would stand still.
  Time::SetTimeScale(1);
}

TEST_F(AnimatorFixture, AnUnknownStateIsReportedOnceAndIgnored) {
  std::vector<std::string> reported;
  Scene::SetErrorSink([&](const std::string& m) { reported.push_back(m); });
  animator->Play("walk");
  animator->Play("player_fly");
  animator->Play("player_fly");
  Run(2);
  // The sink refers to the local vector, so it has to be removed before the vector goes out of
  // scope.
  Scene::SetErrorSink(nullptr);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("player_fly"), std::string::npos);
  // A failed Play doesn't stop or replace the state that was running.
  EXPECT_EQ(animator->currentState(), "walk");
}

TEST_F(AnimatorFixture, PlaysIntoAUiImageToo) {
  // Copied before the new scene is activated, because the fixture's animator belongs to the old
  // one.
  Asset<AnimationSet> set = animator->animations;
  Scene& scene = testing::ActivateScene(R"({ "name": "Panel", "components": [
      { "type": "Canvas" }, { "type": "RectTransform" }, { "type": "Image" }, { "type": "Animator" } ] })");
  auto* panel = scene.FindObject("Panel");
  panel->GetComponent<Animator>()->animations = set;
  panel->GetComponent<Animator>()->Play("punch");
  // 0.125 s into punch is its second picture, sprites[6]. With no SpriteRenderer on the object,
  // the animator writes into the Image.
  Run(5);
  EXPECT_EQ(panel->GetComponent<Image>()->sprite.Get(), sprites[6].Get());
}

TEST(AnimationSet, LoadsStatesAndNamesWhatIsWrong) {
  testing::TempFolder dir;
  // The stream is a temporary that closes at the end of its statement, so the text is fully on
  // disk before it is loaded.
  auto load = [&](const std::string& text, std::string& error) {
    std::ofstream((dir / "set.json").string()) << text;
    return AnimationSet::LoadAsset((dir / "set.json").string(), error);
  };
  std::string error;
  auto set = load(R"({ "states": { "idle": { "frames": ["@sprites/ui/white.png"], "fps": 4, "loop": true },
                                   "hit": { "frames": ["@sprites/ui/white.png", "@sprites/ui/white.png"] } } })",
                  error);
  ASSERT_TRUE(set) << error;
  ASSERT_EQ(set->states().size(), 2u);
  EXPECT_TRUE(set->Find("idle")->loop);
  EXPECT_FALSE(set->Find("hit")->loop) << "holds its last frame unless told to loop";
  EXPECT_EQ(set->Find("hit")->frames.size(), 2u);

  // Pairs a faulty file with the path its message must name, down to the index of a single frame.
  struct Case {
    const char* text;
    const char* names;
  } broken[] = {
      {R"({ "frames": [] })", "/states"},
      {R"({ "states": { "a": { "frames": [] } } })", "/states/a/frames"},
      {R"({ "states": { "a": { "frames": ["@sprites/none.png"] } } })", "/states/a/frames/0"},
      {R"({ "states": { "a": { "frames": ["sprites/ui/white.png"] } } })", "/states/a/frames/0"},
      {R"({ "states": { "a": { "frames": ["@sprites/ui/white.png"], "fps": "fast" } } })", "/states/a/fps"},
      {R"({ "states": { "a": { "frames": ["@sprites/ui/white.png"], "loop": 1 } } })", "/states/a/loop"},
      {R"({ "states": )", ""},
  };
  for (auto& c : broken) {
    // Emptied for each case, so that a message from the case before can't satisfy the checks.
    error.clear();
    EXPECT_FALSE(load(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.names), std::string::npos) << c.text << " → " << error;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace engine
