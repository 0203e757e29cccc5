#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Scene.h"

namespace engine {

namespace {

// Progress that falls short of the end by rounding (60 × 1/60 s) still ends.
constexpr double kEndSlack = 1e-6;

bool TargetGone(const TweenState& t) { return t.hasTarget && !t.target.Get(); }

// Runs a tween callback; a throwing callback is reported, not propagated,
// so one faulty tween cannot stop the others.
void Guarded(const std::function<void()>& f, const char* what) {
  if (!f) return;
  try {
    f();
  } catch (const std::exception& e) {
    Scene::ReportError(std::string("tween ") + what + ": " + e.what());
  } catch (...) {
    Scene::ReportError(std::string("tween ") + what + ": unknown error");
  }
}

void Apply(TweenState& t, float share) {
  if (!t.apply) return;
  try {
    t.apply(Evaluate(t.ease, share, t.easePeriod));
  } catch (const std::exception& e) {
    Scene::ReportError(std::string("tween: ") + e.what());
    t.active = false;
    t.completion.Complete();
  }
}

void Begin(TweenState& t) {
  if (t.started) return;
  t.started = true;
  Guarded(t.begin, "start");
}

// The progress of the last played stretch: the end for a Restart loop or
// an odd number of Yoyo plays, the start for an even number of Yoyo plays.
float FinalShare(const TweenState& t) {
  if (t.loopType == LoopType::Yoyo && t.loops > 0 && t.loops % 2 == 0) return 0;
  return 1;
}

}  // namespace

TweenRunner::~TweenRunner() {
  // The scene goes: its tweens end without completing.
  for (auto& t : tweens_)
    if (t->active) {
      t->active = false;
      t->completion.Complete();
    }
}

Tween TweenRunner::Add(std::shared_ptr<TweenState> state) {
  tweens_.push_back(state);
  return Tween(std::move(state));
}

int TweenRunner::KillTarget(const Object& target, bool complete) {
  int killed = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    auto t = tweens_[i];  // a completion callback may add tweens
    if (t->active && t->target.Get() == &target) {
      End(*t, complete);
      ++killed;
    }
  }
  return killed;
}

int TweenRunner::activeCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->active; }));
}

void TweenRunner::AdvanceTweens(float dt) {
  // Tweens added by callbacks during this pass wait for the next frame.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<TweenState> t = tweens_[i];
    Advance(*t, dt);
  }
  std::erase_if(tweens_, [](const auto& t) { return !t->active; });
}

void TweenRunner::Advance(TweenState& t, float dt) {
  if (!t.active) return;
  if (TargetGone(t)) {
    // Its object is gone: nothing to set and nothing to call; waiters resume.
    t.active = false;
    t.completion.Complete();
    return;
  }
  double step = dt;
  if (t.delay > 0) {
    t.delay -= dt;
    if (t.delay > 0) return;
    step = -t.delay;  // the part of the frame left after the delay
    t.delay = 0;
  }
  Begin(t);
  if (!t.active) return;  // the start callback killed it
  t.elapsed += step;

  const double length = t.duration;
  if (length <= 0) {
    End(t, true);
    return;
  }
  if (t.loops > 0 && t.elapsed >= length * t.loops - kEndSlack) {
    End(t, true);
    return;
  }
  const double loopIndex = std::floor(t.elapsed / length);
  const float u = static_cast<float>((t.elapsed - loopIndex * length) / length);
  const bool backwards = t.loopType == LoopType::Yoyo && static_cast<long long>(loopIndex) % 2 == 1;
  Apply(t, backwards ? 1 - u : u);
}

void TweenRunner::End(TweenState& t, bool complete) {
  if (!t.active) return;
  if (complete && !TargetGone(t)) {
    Begin(t);
    if (!t.active) return;
    Apply(t, FinalShare(t));
    if (!t.active) return;  // setting the value failed (reported)
    t.active = false;
    t.completed = true;
    t.completion.Complete();
    Guarded(t.onComplete, "completion callback");
    return;
  }
  t.active = false;
  t.completion.Complete();
}

}  // namespace engine
