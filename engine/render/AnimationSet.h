// AnimationSet: the named states of an animated sprite, an asset under
// assets/animations/:
//   { "states": { "player_idle": { "frames": ["@sprites/player/idle_0.png"], "fps": 8, "loop": true } } }
// A state without "loop" (or false) holds its last frame when it ends.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/render/Sprite.h"

namespace engine {

struct AnimationState {
  std::string name;
  std::vector<Asset<Sprite>> frames;
  float fps = 8;
  bool loop = false;
  float duration() const { return fps > 0 ? static_cast<float>(frames.size()) / fps : 0; }
  // The frame shown `time` seconds after the state started.
  int FrameAt(float time) const;
};

class AnimationSet {
 public:
  static std::shared_ptr<AnimationSet> LoadAsset(const std::string& fullPath, std::string& error);

  const AnimationState* Find(const std::string& name) const;
  const std::vector<AnimationState>& states() const { return states_; }
  void Add(AnimationState state) { states_.push_back(std::move(state)); }

 private:
  std::vector<AnimationState> states_;  // in file order
};

}  // namespace engine
