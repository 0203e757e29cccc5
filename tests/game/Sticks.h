// The two floating sticks of the in-level canvas, driven by fingers through
// engine::Input: the walk stick on the left half of the screen (finger 1),
// the look stick on the right half (finger 2). Deflections are in ring
// radii, y up; each input takes one frame of one physics step.
#pragma once

#include "engine/app/Frame.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace game::testing {

class Sticks {
 public:
  static constexpr int kWalkFinger = 1;
  static constexpr int kLookFinger = 2;
  // The ring is 280 canvas units across; the canvas (1920×1080 reference)
  // shows at 2/3 on the 1280×720 logical screen.
  static constexpr float kRingRadius = 140.0f * 720.0f / 1080.0f;
  static constexpr engine::Vec2 kWalkPoint{320, 420};
  static constexpr engine::Vec2 kLookPoint{960, 420};

  ~Sticks() { ReleaseAll(); }

  // Puts a finger on each stick with a non-zero deflection, then drags it.
  void Hold(engine::Vec2 walk, engine::Vec2 look) {
    bool any = false;
    if (!(walk == engine::Vec2{0, 0})) any |= Down(kWalkFinger, kWalkPoint, walkHeld_);
    if (!(look == engine::Vec2{0, 0})) any |= Down(kLookFinger, kLookPoint, lookHeld_);
    if (any) Frame();
    if (walkHeld_) Move(kWalkFinger, kWalkPoint, walk);
    if (lookHeld_) Move(kLookFinger, kLookPoint, look);
    if (walkHeld_ || lookHeld_) Frame();
  }
  // Only the look stick.
  void Look(engine::Vec2 look) { Hold({0, 0}, look); }
  void ReleaseLook() { Up(kLookFinger, kLookPoint, lookHeld_); }
  void ReleaseWalk() { Up(kWalkFinger, kWalkPoint, walkHeld_); }
  void ReleaseAll() {
    ReleaseWalk();
    ReleaseLook();
  }

 private:
  static void Frame() { engine::Frame::Run(0.02f); }
  static bool Down(int finger, engine::Vec2 at, bool& held) {
    if (held) return false;
    engine::Input::InjectTouch(finger, engine::TouchPhase::Began, at);
    held = true;
    return true;
  }
  static void Move(int finger, engine::Vec2 at, engine::Vec2 deflection) {
    engine::Input::InjectTouch(finger, engine::TouchPhase::Moved,
                               {at.x + deflection.x * kRingRadius, at.y - deflection.y * kRingRadius});
  }
  static void Up(int finger, engine::Vec2 at, bool& held) {
    if (!held) return;
    engine::Input::InjectTouch(finger, engine::TouchPhase::Ended, at);
    held = false;
    Frame();
  }
  bool walkHeld_ = false;
  bool lookHeld_ = false;
};

}  // namespace game::testing
