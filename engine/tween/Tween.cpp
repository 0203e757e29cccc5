/*
 * Setters edit the state that all copies of a handle share, do nothing once the tween has ended,
 * and return the handle for chaining.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenRunner.h"

namespace engine {

Tween& Tween::SetEase(Ease ease, float period) {
  if (IsActive()) {
    state_->ease = ease;
    state_->easePeriod = period;
  }
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (IsActive()) {
    // Zero becomes one play and any negative count becomes -1, so -5 also runs without end.
    state_->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    state_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (IsActive() && !state_->started) state_->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (IsActive()) state_->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (state_) TweenRunner::End(*state_, complete);
}

Completion Tween::DoneCompletion() {
  Completion c;
  c.Complete();
  return c;
}

}  // namespace engine
