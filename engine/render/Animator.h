// Animator: plays the states of an AnimationSet on the SpriteRenderer (or
// the UI Image, any FrameTarget) of its object. Play(state) switches state and restarts it, except that
// playing the state already playing leaves it running. A disabled
// animator keeps its current frame; game time drives it (a time scale of
// 0 stops it). An unknown state name is reported once and ignored.
#pragma once

#include <string>

#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/AnimationSet.h"

namespace engine {

class Animator : public Component {
 public:
  Asset<AnimationSet> animations;
  std::string state;  // the state played from the start; empty: the set's first state
  float speed = 1;

  void Describe(Fields& f) override {
    f("animations", animations);
    f("state", state);
    f("speed", speed, Range{-100, 100});
  }

  void Play(const std::string& name);
  // The playing state's name ("" before any).
  const std::string& currentState() const { return current_; }
  // Seconds the current state has played.
  float stateTime() const { return time_; }
  // A state that does not loop has shown its last frame for its full time.
  bool isFinished() const;
  int frameIndex() const { return frame_; }

  void OnCreate() override;
  void OnFrame() override;

 private:
  const AnimationState* Current() const;
  void ShowFrame(bool force);

  std::string current_;
  // The set `found_` is current_'s state in, held so that no new set can
  // come at its address.
  mutable Asset<AnimationSet> foundIn_;
  mutable const AnimationState* found_ = nullptr;
  float time_ = 0;
  int frame_ = -1;
};

}  // namespace engine
