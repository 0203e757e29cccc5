// ParticleSystem: bursts in game time, with size and colour over life.
#include <gtest/gtest.h>

#include "engine/app/Frame.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTestScene.h"

namespace engine {
namespace {

// Plays particle bursts from JSON scenes and checks particle data, rendered pixels and object
// lifetime. Each test resets the world first, because scenes, game time and input are shared
// between tests. Fixed frames of 0.02 s then advance the burst, so ages are exact: 25 frames are
// half of the one-second life. Zero variation in the shared scene makes speed and lifetime
// predictable.
const char* kBurst = R"({ "name": "Camera", "components": [ { "type": "Camera", "backgroundColor": [0, 0, 0, 1] } ] },
  { "name": "Burst", "position": [0, 0], "rotation": 90, "components": [ { "type": "ParticleSystem",
    "count": 12, "lifetime": 1, "lifetimeVariation": 0, "speed": 2, "speedVariation": 0, "spread": 30,
    "startSize": 1, "endSize": 0, "startColor": [1, 0, 0, 1], "endColor": [0, 0, 1, 1] } ] })";

TEST(ParticleSystem, BurstsLiveTheirLifetimeInGameTime) {
  testing::ResetWorld();
  Scene& scene = testing::ActivateScene(kBurst);
  auto* burst = scene.FindObject("Burst")->GetComponent<ParticleSystem>();
  EXPECT_FALSE(burst->isPlaying()) << "no playOnAwake";
  burst->Play();
  EXPECT_EQ(burst->particleCount(), 12);
  // Distance is measured from the world origin, which works because the burst object sits at [0,
  // 0].
  for (int i = 0; i < 25; ++i) Frame::Run(0.02f);  // 0.5 s
  for (auto& p : burst->particles()) {
    EXPECT_NEAR(p.position.Length(), 1.0f, 1e-3) << "2 units/s for half a second";
    EXPECT_NEAR(DeltaAngle(90, AngleOf(p.position)), 0, 15.01f) << "within the spread around the object's +x";
  }
  Time::SetTimeScale(0);
  // One second of frames, longer than the half second of life left, so particles ageing in
  // unscaled time would be gone.
  for (int i = 0; i < 50; ++i) Frame::Run(0.02f);
  EXPECT_EQ(burst->particleCount(), 12) << "paused game time holds the burst";
  Time::SetTimeScale(1);
  // 0.52 s more brings the age to 1.02 s, one frame past the lifetime.
  for (int i = 0; i < 26; ++i) Frame::Run(0.02f);
  EXPECT_FALSE(burst->isPlaying());
}

TEST(ParticleSystem, SizeAndColourRunOverLife) {
  testing::ResetWorld();
  Scene& scene = testing::ActivateScene(kBurst);
  auto* burst = scene.FindObject("Burst")->GetComponent<ParticleSystem>();
  // Set before Play, which emits the burst at once. Zero speed keeps the single particle at the
  // centre, where the pixels are sampled.
  burst->speed = 0;
  burst->count = 1;
  burst->startSize = 4;
  burst->Play();
  auto target = testing::Target();  // 18 px per unit: a size-4 particle covers the middle 72 px
  target->Render(&scene);
  EXPECT_TRUE(testing::Near(target->At(160 + 30, 90), {255, 0, 0, 255}));
  for (int i = 0; i < 25; ++i) Frame::Run(0.02f);
  target->Render(&scene);
  EXPECT_TRUE(testing::Near(target->At(160, 90), {128, 0, 128, 255})) << "half way between the colours";
  // Size runs from 4 to 0, so it is 2 at half life: 18 px each side of the centre, which leaves
  // the sample at 30 px on the background.
  EXPECT_TRUE(testing::Near(target->At(160 + 30, 90), {0, 0, 0, 255})) << "half the size";
}

TEST(ParticleSystem, PlayOnAwakeAndDestroyWhenDone) {
  testing::ResetWorld();
  Scene& scene = testing::ActivateScene(R"({ "name": "Shards", "components": [ { "type": "ParticleSystem",
      "count": 5, "lifetime": 0.1, "playOnAwake": true, "destroyWhenDone": true } ] })");
  auto* shards = scene.FindObject("Shards")->GetComponent<ParticleSystem>();
  EXPECT_EQ(shards->particleCount(), 5);
  for (int i = 0; i < 10; ++i) Frame::Run(0.02f);
  // Looked up by name, as the component pointer must not be used once its object is destroyed.
  EXPECT_EQ(scene.FindObject("Shards"), nullptr);
}

}  // namespace
}  // namespace engine
