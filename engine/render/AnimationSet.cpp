/*
 * Loads named sprite animations from JSON and works out which frame belongs to a given time.
 * LoadAsset checks and fills one state at a time and adds it to the set only when complete; the
 * first error abandons the whole set, with a message that starts with the path of the faulty
 * value.
 */
#include "engine/render/AnimationSet.h"

#include <cmath>

#include "engine/content/Json.h"

namespace engine {

// Returns -1 without frames, and the first frame for a zero rate or a time not yet above zero.
// With 4 frames at 8 fps, time 0.6 gives index 4: a looping state wraps to 0, another holds frame
// 3.
int AnimationState::FrameAt(float time) const {
  int n = static_cast<int>(frames.size());
  if (n == 0) return -1;
  if (fps <= 0 || time <= 0) return 0;
  long i = static_cast<long>(std::floor(time * fps));
  if (loop) return static_cast<int>(i % n);
  return static_cast<int>(i < n ? i : n - 1);
}

const AnimationState* AnimationSet::Find(const std::string& name) const {
  // The result points into the states vector, so a later Add may leave it dangling.
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

std::shared_ptr<AnimationSet> AnimationSet::LoadAsset(const std::string& fullPath, std::string& error) {
  auto text = ReadTextFile(fullPath, error);
  if (!text) return nullptr;
  auto json = ParseJson(*text, error);
  if (!json) return nullptr;
  if (!json->is_object() || !json->contains("states") || !(*json)["states"].is_object()) {
    error = "/states: expected an object of states";
    return nullptr;
  }
  auto set = std::make_shared<AnimationSet>();
  for (auto& [name, j] : (*json)["states"].items()) {
    std::string at = "/states/" + name;
    if (!j.is_object()) {
      error = at + ": expected { \"frames\": [...], \"fps\": n, \"loop\": bool }";
      return nullptr;
    }
    AnimationState state;
    state.name = name;
    if (!j.contains("frames") || !j["frames"].is_array() || j["frames"].empty()) {
      error = at + "/frames: expected a non-empty list of sprites";
      return nullptr;
    }
    for (size_t i = 0; i < j["frames"].size(); ++i) {
      const JsonValue& f = j["frames"][i];
      std::string fat = at + "/frames/" + std::to_string(i);
      // The length test comes first and refuses both an empty string and a lone "@", so the index
      // and the substr(1) below have something to work on. "@sprites/a.png" is loaded as
      // "sprites/a.png".
      if (!f.is_string() || f.get<std::string>().size() < 2 || f.get<std::string>()[0] != '@') {
        error = fat + ": expected a sprite asset name \"@sprites/…\"";
        return nullptr;
      }
      std::string why;
      Asset<Sprite> sprite = Asset<Sprite>::Load(f.get<std::string>().substr(1), why);
      if (!sprite) {
        error = fat + ": " + why;
        return nullptr;
      }
      state.frames.push_back(std::move(sprite));
    }
    // A state without this key keeps the default of 8; zero is accepted and holds the first frame.
    if (j.contains("fps")) {
      // Frame indices come from time × fps: an unbounded rate overflows them.
      if (!j["fps"].is_number() || !(j["fps"].get<double>() >= 0 && j["fps"].get<double>() <= 1000)) {
        error = at + "/fps: expected a number of frames per second, 0 to 1000";
        return nullptr;
      }
      state.fps = j["fps"].get<float>();
    }
    if (j.contains("loop")) {
      if (!j["loop"].is_boolean()) {
        error = at + "/loop: expected true or false";
        return nullptr;
      }
      state.loop = j["loop"].get<bool>();
    }
    set->Add(std::move(state));
  }
  return set;
}

}  // namespace engine
