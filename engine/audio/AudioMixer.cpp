/*
 * Turns a JSON list of group volumes into gains on the audio device. Loading checks the whole list
 * before it touches the device, so a refused file leaves the gains as they were. Later changes go
 * through SetFloat, which stores the clamped level and passes its linear gain on. Levels are kept
 * in decibels here; the device sees only linear gain.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/content/Json.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

bool GroupNamed(const std::string& name, AudioGroup& out) {
  auto names = EnumNames(AudioGroup{});
  for (size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) {
      out = static_cast<AudioGroup>(i);
      return true;
    }
  return false;
}

// NaN fails both comparisons below and would pass through unchanged, so it is turned into silence
// first.
float ClampDecibels(float db) {
  if (std::isnan(db)) return AudioMixer::kMinDecibels;
  return db < AudioMixer::kMinDecibels ? AudioMixer::kMinDecibels
                                       : (db > AudioMixer::kMaxDecibels ? AudioMixer::kMaxDecibels : db);
}

}  // namespace

// Twenty decibels are a factor of ten: 0 gives 1, 20 gives 10 and -20 gives 0.1. The lowest level
// is cut to exactly 0, where the formula would still give 0.0001.
float AudioMixer::GainOf(float decibels) {
  float db = ClampDecibels(decibels);
  return db <= kMinDecibels ? 0.0f : std::pow(10.0f, db / 20.0f);
}

std::shared_ptr<AudioMixer> AudioMixer::LoadAsset(const std::string& fullPath, std::string& error) {
  auto text = ReadTextFile(fullPath, error);
  if (!text) return nullptr;
  auto json = ParseJson(*text, error);
  if (!json) return nullptr;
  if (!json->is_object() || !(*json)["groups"].is_array()) {
    error = "expected { \"groups\": [ ... ] }";
    return nullptr;
  }
  auto mixer = std::make_shared<AudioMixer>();
  mixer->path_ = fullPath;
  const auto& groups = (*json)["groups"];
  for (size_t i = 0; i < groups.size(); ++i) {
    const auto& g = groups[i];
    const std::string where = "/groups/" + std::to_string(i);
    if (!g.is_object() || !g.contains("group") || !g["group"].is_string() || !g.contains("parameter") ||
        !g["parameter"].is_string()) {
      error = where + ": expected { \"group\": \"music\" or \"fx\", \"parameter\": name, \"volume\": dB }";
      return nullptr;
    }
    Parameter p;
    p.name = g["parameter"].get<std::string>();
    if (!GroupNamed(g["group"].get<std::string>(), p.group)) {
      error = where + "/group: unknown group '" + g["group"].get<std::string>() + "' (music or fx)";
      return nullptr;
    }
    p.decibels = 0;
    if (g.contains("volume")) {
      if (!g["volume"].is_number()) {
        error = where + "/volume: expected a number of decibels";
        return nullptr;
      }
      float db = g["volume"].get<float>();
      // Written as a negated "inside" test so that NaN is refused too.
      if (!(db >= kMinDecibels && db <= kMaxDecibels)) {
        error = where + "/volume: " + std::to_string(db) + " dB is outside -80..20";
        return nullptr;
      }
      p.decibels = db;
    }
    // Names and groups must both be unique: SetFloat stops at the first matching name, and two
    // parameters for one group would overwrite each other's gain.
    for (const Parameter& other : mixer->parameters_)
      if (other.name == p.name || other.group == p.group) {
        error = where + ": group or parameter '" + p.name + "' is listed twice";
        return nullptr;
      }
    mixer->parameters_.push_back(p);
  }
  for (const Parameter& p : mixer->parameters_) AudioDevice::SetGroupGain(p.group, GainOf(p.decibels));
  return mixer;
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
  for (Parameter& p : parameters_)
    if (p.name == name) {
      // The clamped level is stored, so after setting 30 GetFloat gives 20.
      p.decibels = ClampDecibels(decibels);
      AudioDevice::SetGroupGain(p.group, GainOf(p.decibels));
      return true;
    }
  Scene::ReportError("audio mixer " + path_ + ": no exposed parameter '" + name + "'");
  return false;
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
  for (const Parameter& p : parameters_)
    if (p.name == name) {
      decibels = p.decibels;
      return true;
    }
  // An unknown name leaves `decibels` untouched and, unlike in SetFloat, is not reported.
  return false;
}

}  // namespace engine
