/*
 * Plays clips through AudioSource and checks positions, looping, seeks, volumes and streaming,
 * both with the dummy device and with none. The tests advance game time by running frames and then
 * compare the source's position, which must come out the same in both runs; only what concerns
 * voices and gains differs by parameter. Sources live in a scene owned by SceneManager, and their
 * clips are silent WAV files written to a temporary folder. The device's silent flag and the clock
 * are shared state, so SetUp sets them and TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/app/EngineSetup.h"
#include "engine/app/Frame.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"
#include "engine/content/SceneFile.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/TempFolder.h"

using namespace engine;
using namespace engine::testing;

namespace {

// 1/16 s is exact in binary, so adding up frames brings no rounding error: 8 frames are exactly
// 0.5 s.
constexpr float kDt = 0.0625f;

// Each case runs twice: through the (dummy) device and with no device at all.
class AudioSourceTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // The silent SDL driver, unless the run chose one; the device opens at the first Play.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SetUpEngine();
    SceneManager::UnloadAll();
    Time::Reset();
    Frame::Reset();
    AudioDevice::SetSilent(!GetParam());
    auto owned = std::make_unique<Scene>("AudioTest");
    // The raw pointer is kept before ownership moves to SceneManager. It is good only until
    // another scene is made active or the scenes are unloaded.
    scene = owned.get();
    SceneManager::SetActive(std::move(owned));
  }
  void TearDown() override {
    SceneManager::UnloadAll();
    Time::Reset();
    AudioDevice::SetSilent(false);
  }
  Asset<AudioClip> Clip(double seconds) {
    std::string error;
    // The length is part of the file name, so clips of different lengths in one test do not
    // overwrite each other.
    auto path = WriteFile((dir / ("clip" + std::to_string(seconds) + ".wav")).string(), WavBytes(seconds));
    auto clip = AudioClip::LoadAsset(path, error);
    EXPECT_TRUE(clip) << error;
    return Asset<AudioClip>("clip.wav", clip);
  }
  AudioSource& Source(Asset<AudioClip> clip, bool loop) {
    GameObject& o = scene->CreateObject("music");
    auto& s = o.AddComponent<AudioSource>();
    s.clip = std::move(clip);
    s.loop = loop;
    s.group = AudioGroup::Music;
    return s;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame::Run(kDt);
  }

  // The folder outlives TearDown, which unloads the scene first, so clip files are still there
  // while a source may be reading them.
  TempFolder dir;
  Scene* scene = nullptr;
};

TEST_P(AudioSourceTest, MusicPositionAdvancesWithGameTimeAndAfterASeek) {
  AudioSource& music = Source(Clip(2.0), true);
  music.Play();
  EXPECT_EQ(GetParam(), AudioDevice::isOpen());
  Frames(8);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.time(), 0.5f, 1e-4f);

  music.SetTime(1.5f);
  EXPECT_NEAR(music.time(), 1.5f, 1e-4f);
  Frames(4);
  EXPECT_NEAR(music.time(), 1.75f, 1e-4f);
  // 1.75 s plus 8 frames makes 2.25 s, which is 0.25 s into the second round of the 2 s clip.
  Frames(8);  // past the end: a loop wraps round
  EXPECT_TRUE(music.isPlaying());
  EXPECT_LT(music.time(), 0.5f);

  // With a time scale of 0 frames still run but game time stands still, so the position must not
  // move at all.
  Time::SetTimeScale(0);
  float held = music.time();
  Frames(10);
  EXPECT_EQ(music.time(), held);
  Time::SetTimeScale(1);
}

TEST_P(AudioSourceTest, OneShotEndsAndRewinds) {
  AudioSource& shot = Source(Clip(0.5), false);
  shot.Play();
  // 6 frames are 0.375 s of the 0.5 s clip; 3 more reach 0.5625 s, past its end.
  Frames(6);
  EXPECT_TRUE(shot.isPlaying());
  Frames(3);
  EXPECT_FALSE(shot.isPlaying());
  EXPECT_EQ(shot.time(), 0);
  shot.Play();  // plays again from the start
  Frames(2);
  EXPECT_NEAR(shot.time(), 0.125f, 1e-4f);
}

TEST_P(AudioSourceTest, SeekWhileStoppedIsWherePlayStarts) {
  AudioSource& music = Source(Clip(2.0), true);
  music.SetTime(1.25f);
  EXPECT_FALSE(music.isPlaying());
  music.Play();
  Frames(4);
  EXPECT_NEAR(music.time(), 1.5f, 1e-4f);
  music.SetTime(99);  // held inside the clip
  EXPECT_LT(music.time(), 2.0f);
  EXPECT_GE(music.time(), 1.99f);
  music.SetTime(-3);
  EXPECT_EQ(music.time(), 0);
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(music.time(), 0);
}

TEST_P(AudioSourceTest, PlaysOnAwakeFromASceneFileAndStopsWhenDisabled) {
  std::string text = R"({ "objects": [ { "name": "Music", "components": [
      { "type": "AudioSource", "clip": "@audio/music_level.wav", "loop": true, "group": "music",
        "volume": 0.5 } ] } ] })";
  BuiltScene built = BuildScene(ParseSceneText(text, "audio.json"));
  ASSERT_TRUE(built.scene) << built.errors.front();
  SceneManager::SetActive(std::move(built.scene));
  AudioSource* source = SceneManager::activeScene()->FindFirst<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->group, AudioGroup::Music);
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  // No frame has run yet, so making the scene active is enough to start the source.
  EXPECT_TRUE(source->isPlaying());  // playOnAwake by default
  Frames(4);
  EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();  // a disabled source stays quiet
  EXPECT_FALSE(source->isPlaying());
  source->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST_P(AudioSourceTest, BrokenClipInASceneFileIsNamed) {
  std::string text = R"({ "objects": [ { "name": "Music", "components": [
      { "type": "AudioSource", "clip": "@audio/no_such_song.wav" } ] } ] })";
  BuiltScene built = BuildScene(ParseSceneText(text, "audio.json"));
  ASSERT_FALSE(built.errors.empty());
  EXPECT_NE(built.errors.front().find("no_such_song.wav"), std::string::npos) << built.errors.front();
}

TEST_P(AudioSourceTest, MixerVolumeReachesPlayingVoices) {
  std::string error;
  auto mixer = Assets::Load<AudioMixer>("audio/Mixer.json", error);
  ASSERT_TRUE(mixer) << error;
  AudioSource& music = Source(Clip(2.0), true);
  music.volume = 0.5f;
  music.Play();
  // The source's own volume 0.5 times the group's gain 0.5 gives 0.25.
  mixer->SetFloat("musicVolume", -6.0206f);       // half
  mixer->SetFloat("fxVolume", -80);               // another group: no effect here
  const float expected = GetParam() ? 0.25f : 0;  // no voice without a device
  EXPECT_NEAR(AudioDevice::OutputGain(music.voice()), expected, 1.0f / 128);
  mixer->SetFloat("musicVolume", 20);  // ten times: above full scale
  EXPECT_NEAR(AudioDevice::OutputGain(music.voice()), GetParam() ? 5.0f : 0, 0.05f);
  // 0 dB is a gain of 1. This fixture's TearDown does not reset group gains, so the test does it
  // itself.
  mixer->SetFloat("musicVolume", 0);
  mixer->SetFloat("fxVolume", 0);
}

// Music-length clips are streamed from their file (one at a time; another
// long one playing meanwhile is decoded); play positions, seeks, loops and
// volumes behave as with any clip.
TEST_P(AudioSourceTest, LongClipsStreamOneAtATimeAndKeepTheirPlace) {
  AudioSource& music = Source(Clip(12.0), true);
  AudioSource& ambience = Source(Clip(11.0), true);
  AudioSource& shot = Source(Clip(0.5), false);
  // The order of the calls matters: music starts first and takes the stream, so ambience, though
  // long too, gets a decoded voice.
  music.Play();
  ambience.Play();
  shot.Play();
  EXPECT_EQ(AudioDevice::Streams(music.voice()), GetParam());
  EXPECT_FALSE(AudioDevice::Streams(ambience.voice()));
  EXPECT_FALSE(AudioDevice::Streams(shot.voice()));
  EXPECT_EQ(static_cast<bool>(ambience.voice()), GetParam());
  music.SetVolume(0.5f);
  EXPECT_NEAR(AudioDevice::OutputGain(music.voice()), GetParam() ? 0.5f : 0, 1.0f / 128);
  Frames(4);
  EXPECT_NEAR(music.time(), 0.25f, 1e-4f);
  // Two frames take 11.9 s to 12.025 s, past the end, and the loop starts again at 0. The excess
  // is not carried over, so the two frames left give 0.125 s and not 0.15 s.
  music.SetTime(11.9f);  // part-way: plays the rest, then the loop starts over
  EXPECT_EQ(AudioDevice::Streams(music.voice()), GetParam());
  Frames(4);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.time(), 0.125f, 1e-4f);
  EXPECT_EQ(AudioDevice::Streams(music.voice()), GetParam());
  music.Stop();
  EXPECT_EQ(AudioDevice::OutputGain(music.voice()), 0);
  // Whether a voice streams is settled when it starts, so ambience has to stop and play again to
  // take the stream that music gave up.
  ambience.Stop();
  ambience.Play();  // the stream is free again
  EXPECT_EQ(AudioDevice::Streams(ambience.voice()), GetParam());
}

INSTANTIATE_TEST_SUITE_P(DeviceAndNone, AudioSourceTest, ::testing::Values(true, false),
                         [](const auto& param) { return param.param ? "Device" : "NoDevice"; });

}  // namespace
