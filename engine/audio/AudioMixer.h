// AudioMixer: the mixer asset (assets/audio/Mixer.json). It names the
// volume parameter of each group, in decibels from −80 (silent) to +20:
//   { "groups": [ { "group": "music", "parameter": "musicVolume", "volume": 0 },
//                 { "group": "fx", "parameter": "fxVolume", "volume": 0 } ] }
// Setting a parameter sets that group's volume for every source at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioGroup.h"

namespace engine {

class AudioMixer {
 public:
  static constexpr float kMinDecibels = -80;
  static constexpr float kMaxDecibels = 20;

  static std::shared_ptr<AudioMixer> LoadAsset(const std::string& fullPath, std::string& error);

  // Sets an exposed parameter (clamped to −80..20 dB); false, with the
  // problem reported, for a name the mixer does not expose.
  bool SetFloat(const std::string& name, float decibels);
  // Reads an exposed parameter; false for an unknown name.
  bool GetFloat(const std::string& name, float& decibels) const;

  // The linear gain of a level in decibels; −80 dB and below is silence.
  static float GainOf(float decibels);

 private:
  struct Parameter {
    std::string name;
    AudioGroup group;
    float decibels;
  };
  std::string path_;
  std::vector<Parameter> parameters_;
};

}  // namespace engine
