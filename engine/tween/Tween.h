// Tween: a handle to one running value animation, cheap to copy. The tween
// itself is advanced by its scene's TweenRunner in game time; a default or
// finished handle is inactive and every call on it does nothing.
//
//   Tween t = Tweens::LocalMove(icon, {0, 2, 0}, 0.5f).SetEase(Ease::OutExpo);
//   co_await t;   // in a routine: resumes once it completed or was killed
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Completion.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

// The shared state of a tween; held by its runner and by every handle.
struct TweenState {
  Ref<Object> target;
  bool hasTarget = false;            // a target that goes away ends the tween quietly
  std::function<void()> begin;       // captures the start value (at the first advance after the delay)
  std::function<void(float)> apply;  // sets the value at an eased share
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::Linear;
  float easePeriod = 1;
  int loops = 1;  // −1: endless
  LoopType loopType = LoopType::Restart;
  std::function<void()> onComplete;

  double elapsed = 0;  // seconds played after the delay, over all loops
  bool started = false;
  bool active = true;
  bool completed = false;  // ran to its end (or was killed with completion)
  Completion completion;   // done once the tween ended in any way
};

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

  // The easing curve; `period` is the flash count of Ease::Flash.
  Tween& SetEase(Ease ease, float period = 1);
  // Plays `count` times in all (−1: without end); Yoyo plays every second
  // time backwards, Restart jumps back to the start value.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // Game seconds before the tween starts (and reads its start value).
  Tween& SetDelay(float seconds);
  // Called once when the tween reaches its end (not when killed, unless
  // killed with completion; not when its target is destroyed).
  Tween& OnComplete(std::function<void()> callback);

  // Stops the tween where it is; with `complete`, first jumps to its end
  // value and calls the completion callback. Waiters resume either way.
  void Kill(bool complete = false);

  bool IsActive() const { return state_ && state_->active; }
  // Reached its end (a killed tween never does unless killed with completion).
  bool IsComplete() const { return state_ && state_->completed; }
  // Done once the tween ended in any way; what a routine awaits.
  Completion completion() const { return state_ ? state_->completion : DoneCompletion(); }
  const std::shared_ptr<TweenState>& state() const { return state_; }

 private:
  static Completion DoneCompletion();
  std::shared_ptr<TweenState> state_;
};

inline CompletionAwaiter operator co_await(const Tween& t) { return {t.completion().state()}; }

}  // namespace engine
