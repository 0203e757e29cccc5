// The volume sliders: stored volumes reach the sliders and the mixer at
// the start, and a slider's change reaches the mixer and the store.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/content/Assets.h"
#include "engine/ui/Slider.h"
#include "game/UI/SoundSettings.h"
#include "tests/game/GameWorld.h"

using namespace game;

namespace {

// The argument of each slider's call is at once the mixer's parameter and the store's key, so the
// names must match those the tests read. Both sliders run from -80 to 20.
const char* const kMenu = R"({ "scene": "MainMenu", "objects": [
  { "id": "music", "name": "Music", "components": [ { "type": "Slider", "minValue": -80, "maxValue": 20,
      "onValueChanged": [ { "target": "#sound", "call": "SoundSettings.OnSliderChange", "args": ["musicVolume"] } ] } ] },
  { "id": "fx", "name": "Fx", "components": [ { "type": "Slider", "minValue": -80, "maxValue": 20,
      "onValueChanged": [ { "target": "#sound", "call": "SoundSettings.OnSliderChange", "args": ["fxVolume"] } ] } ] },
  { "id": "sound", "name": "Sound", "components": [ { "type": "SoundSettings", "mixer": "@audio/Mixer.json",
      "musicSlider": "#music", "fxSlider": "#fx" } ] } ] })";

class SoundSettingsTest : public game::testing::GameWorld {
 protected:
  // Loads the menu with the mixer set elsewhere first, so the start shows.
  void Start() {
    Load(kMenu);
    // The mixer is reached through the component, so the scene has to be loaded first. The -50
    // must be set before the step, which then has to replace it with the stored volume.
    Mixer().SetFloat("musicVolume", -50);
    Mixer().SetFloat("fxVolume", -50);
    Steps(1);
  }
  static engine::AudioMixer& Mixer() { return *Get<SoundSettings>("Sound").mixer.Get(); }
  static float Parameter(const std::string& name) {
    // Far outside the sliders' range, so a read that left it untouched can't pass for a volume.
    float db = 1234;
    EXPECT_TRUE(Mixer().GetFloat(name, db)) << name;
    return db;
  }
  static engine::Slider& Slider(const std::string& name) { return Get<engine::Slider>(name); }
};

TEST_F(SoundSettingsTest, AnEmptyStoreShowsAndSetsZero) {
  Start();
  EXPECT_FLOAT_EQ(Slider("Music").value, 0);
  EXPECT_FLOAT_EQ(Slider("Fx").value, 0);
  EXPECT_FLOAT_EQ(Parameter("musicVolume"), 0);
  EXPECT_FLOAT_EQ(Parameter("fxVolume"), 0);
  // Setting the sliders at the start must not pass for a change by the player, or the defaults
  // would be saved.
  EXPECT_FALSE(Store().HasKey("musicVolume")) << "showing a volume stores nothing";
}

TEST_F(SoundSettingsTest, AMovedSliderIsStoredSentAndShownAgainNextTime) {
  Start();
  Slider("Music").SetValue(-20);
  Slider("Fx").SetValue(-35);
  EXPECT_FLOAT_EQ(Store().GetFloat("musicVolume"), -20);
  EXPECT_FLOAT_EQ(Store().GetFloat("fxVolume"), -35);
  EXPECT_FLOAT_EQ(Parameter("musicVolume"), -20);
  EXPECT_FLOAT_EQ(Parameter("fxVolume"), -35);
  // Loads the menu anew and puts the mixer back to -50, so the -20 and -35 below can only come
  // from the store.
  Start();
  EXPECT_FLOAT_EQ(Slider("Music").value, -20);
  EXPECT_FLOAT_EQ(Slider("Fx").value, -35);
  EXPECT_FLOAT_EQ(Parameter("musicVolume"), -20);
  EXPECT_FLOAT_EQ(Parameter("fxVolume"), -35);
}

}  // namespace
