/*
 * Freezes the time scale while the window is unfocused, saving the old scale only at the
 * transition so later updates don't overwrite it with 0.
 */
#include "engine/app/FocusPause.h"

#include "engine/core/Time.h"
#include "engine/render/Window.h"

namespace engine {

void FocusPause::Update() {
  bool pause = !Window::focused() && Window::pauseWhenUnfocused();
  if (pause && !paused_) {
    paused_ = true;
    before_ = Time::timeScale();
    Time::SetTimeScale(0);
  } else if (!pause && paused_) {
    paused_ = false;
    // Whatever set another scale meanwhile keeps it.
    if (Time::timeScale() == 0) Time::SetTimeScale(before_);
  }
}

}  // namespace engine
