// SoundSettings: the menu's music and sound-effect volume sliders. The
// stored volumes go to the mixer when the menu starts; every change the
// player makes goes to the mixer and the store.
//
// Wiring: `mixer` is "@audio/Mixer.json"; each slider's onValueChanged calls
// SoundSettings.OnSliderChange with its key, "musicVolume" or "fxVolume"
// (see assets/templates/SoundSettings.json). The sliders' range is in the
// mixer's decibels.
#pragma once

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"

namespace game {

class SoundSettings : public engine::Component {
 public:
  engine::Asset<engine::AudioMixer> mixer;
  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Slider> fxSlider;

  void Describe(engine::Fields& f) override {
    f("mixer", mixer);
    f("musicSlider", musicSlider);
    f("fxSlider", fxSlider);
  }

  void OnStart() override;
  void OnSliderChange(std::string key);

 private:
  void SetMixer(const std::string& key, float value);
};

}  // namespace game
