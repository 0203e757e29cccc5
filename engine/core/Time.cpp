/*
 * Advances the game clocks from one clamped delta: a 0.5 s stall at time scale 0.5 adds 0.1
 * unscaled and 0.05 scaled.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float unscaledDelta) {
  unscaledDelta_ = std::clamp(unscaledDelta, 0.0f, kMaxDelta);
  delta_ = unscaledDelta_ * timeScale_;
  time_ += delta_;
  unscaledTime_ += unscaledDelta_;
  ++frameCount_;
}

void Time::Reset() {
  delta_ = unscaledDelta_ = 0;
  time_ = unscaledTime_ = 0;
  timeScale_ = 1;
  frameCount_ = 0;
}

}  // namespace engine
