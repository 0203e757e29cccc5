/*
 * Keeps the volume sliders, the mixer and the settings store in step. OnStart carries the stored
 * values to the sliders and the mixer, and OnSliderChange carries a moved slider to the mixer and
 * the store.
 */
#include "game/UI/SoundSettings.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/storage/SettingsStore.h"

namespace game {

namespace {
constexpr const char* kMusicVolume = "musicVolume";
constexpr const char* kFxVolume = "fxVolume";
}  // namespace

void SoundSettings::OnStart() {
  auto& store = engine::SettingsStore::Current();
  // A volume that was never stored reads as 0, which in decibels is unchanged loudness and not
  // silence.
  const float fx = store.GetFloat(kFxVolume, 0);
  const float music = store.GetFloat(kMusicVolume, 0);
  // Showing the stored values is no change of the player's: nothing is written back.
  if (engine::Slider* slider = musicSlider.Get()) slider->SetValueWithoutNotify(music);
  if (engine::Slider* slider = fxSlider.Get()) slider->SetValueWithoutNotify(fx);
  SetMixer(kFxVolume, fx);
  SetMixer(kMusicVolume, music);
}

void SoundSettings::OnSliderChange(std::string key) {
  // The key picks the slider and also names the value in both the mixer and the store, so one
  // spelling has to serve all three.
  engine::Slider* slider = key == kFxVolume ? fxSlider.Get() : musicSlider.Get();
  if (!slider) return;
  SetMixer(key, slider->value);
  engine::SettingsStore::Current().SetFloat(key, slider->value);
}

void SoundSettings::SetMixer(const std::string& key, float value) {
  if (engine::AudioMixer* m = mixer.Get()) m->SetFloat(key, value);
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<SoundSettings>("SoundSettings", [](engine::Operations<SoundSettings>& ops) {
    ops("OnSliderChange", &SoundSettings::OnSliderChange);
  });
});
}  // namespace

}  // namespace game
