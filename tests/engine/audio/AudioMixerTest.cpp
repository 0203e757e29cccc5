/*
 * Checks how decibels become linear gains, how a loaded mixer's named parameters drive the
 * device's group gains, and how malformed mixer files are refused. Group gains are static state of
 * AudioDevice, outside any mixer object. The fixture therefore puts them back to 1 after each
 * test, or a muted group would carry over into later ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/EngineSetup.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/WavFile.h"
#include "engine/content/Assets.h"
#include "engine/storage/TempFolder.h"

using namespace engine;
using namespace engine::testing;

namespace {

class AudioMixerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    AudioDevice::SetGroupGain(AudioGroup::Music, 1);
    AudioDevice::SetGroupGain(AudioGroup::Fx, 1);
  }
};

TEST_F(AudioMixerTest, DecibelsMapToGain) {
  // Gain is 10^(dB / 20), so -20 gives 0.1 and -6 gives 0.501187. Input above +20 is held at 10,
  // while -80, anything lower and NaN give 0.
  const std::pair<float, float> cases[] = {{0, 1},   {-20, 0.1f}, {-6, 0.501187f}, {20, 10},
                                           {-80, 0}, {-200, 0},   {45, 10},        {NAN, 0}};
  for (auto [db, gain] : cases) EXPECT_NEAR(AudioMixer::GainOf(db), gain, 1e-5f) << db << " dB";
}

TEST_F(AudioMixerTest, ShippedMixerSetsTheGroupsVolumes) {
  std::string error;
  auto mixer = Assets::Load<AudioMixer>("audio/Mixer.json", error);
  ASSERT_TRUE(mixer) << error;
  EXPECT_TRUE(mixer->SetFloat("musicVolume", -20));
  EXPECT_TRUE(mixer->SetFloat("fxVolume", 100));  // held at +20 dB
  EXPECT_NEAR(AudioDevice::groupGain(AudioGroup::Music), 0.1f, 1e-5f);
  EXPECT_NEAR(AudioDevice::groupGain(AudioGroup::Fx), 10, 1e-4f);
  float db = 0;
  EXPECT_TRUE(mixer->GetFloat("fxVolume", db));
  EXPECT_EQ(db, 20);
  // -80 dB counts as silence, so the gain is exactly 0 and not the 0.0001 of the formula.
  EXPECT_TRUE(mixer->SetFloat("musicVolume", -80));
  EXPECT_EQ(AudioDevice::groupGain(AudioGroup::Music), 0);

  EXPECT_FALSE(mixer->SetFloat("masterVolume", 0));
  EXPECT_FALSE(mixer->GetFloat("masterVolume", db));
  EXPECT_EQ(db, 20);  // left alone
}

TEST_F(AudioMixerTest, BrokenMixerFilesAreRefusedWithAReason) {
  TempFolder dir;
  const std::pair<const char*, const char*> cases[] = {
      {"[1, 2]", "groups"},
      {R"({ "groups": [ { "group": "voice", "parameter": "v" } ] })", "unknown group 'voice'"},
      {R"({ "groups": [ { "group": "fx" } ] })", "/groups/0"},
      {R"({ "groups": [ { "group": "fx", "parameter": "a" }, { "group": "fx", "parameter": "b" } ] })", "twice"},
      {R"({ "groups": [ { "group": "fx", "parameter": "a", "volume": 30 } ] })", "outside"},
      {R"({ "groups": [ { "group": "fx", "parameter": "a", "volume": "loud" } ] })", "number"},
      {"{ not json", ""},
  };
  // An empty reason is found in any string, so the syntax error row only asks for some message.
  for (auto [text, reason] : cases) {
    std::string error;
    auto mixer = AudioMixer::LoadAsset(WriteFile((dir / "Mixer.json").string(), text), error);
    EXPECT_FALSE(mixer) << text;
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

}  // namespace
