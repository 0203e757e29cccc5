// Timed routines on C++20 coroutines. A routine is a member function
// returning Routine, started with Component::StartRoutine. Its steps up to
// the first wait run at once inside the starting call; the scene resumes it
// when its wait is over:
//
//   Routine Door::Open() {
//     co_await WaitSeconds(0.5f);       // game time, stops while paused
//     co_await WaitPhysicsStep();       // the next fixed step
//     co_await tween;                   // until the tween completes or is killed
//     co_await StartRoutine(Close());   // until another routine ends
//   }
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/Completion.h"
#include "engine/core/Time.h"

namespace engine {

enum class WaitKind { None, Seconds, PhysicsStep, Completion };

class Routine {
 public:
  struct promise_type {
    Completion completion;
    WaitKind wait = WaitKind::None;
    double until = 0;
    uint64_t suspendedFrame = 0;
    std::shared_ptr<Completion::State> awaited;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// A running routine, seen from outside: stop it, ask whether it runs, or
// co_await its end (a stopped routine counts as ended).
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(uint64_t id, Completion completion) : id_(id), completion_(std::move(completion)) {}

  bool IsRunning() const { return id_ != 0 && !completion_.done(); }
  uint64_t id() const { return id_; }
  const Completion& completion() const { return completion_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  uint64_t id_ = 0;
  Completion completion_;
};

// Awaiters. They are only meaningful inside a Routine.
struct WaitSeconds {
  explicit WaitSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::Seconds;
    p.until = Time::time() + seconds;
    p.suspendedFrame = Time::frameCount();
  }
  void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { WaitSeconds(0).await_suspend(h); }
  void await_resume() const noexcept {}
};

struct WaitPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::PhysicsStep; }
  void await_resume() const noexcept {}
};

struct CompletionAwaiter {
  std::shared_ptr<Completion::State> state;
  bool await_ready() const noexcept { return !state || state->done; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Completion;
    h.promise().awaited = state;
  }
  void await_resume() const noexcept {}
};

inline CompletionAwaiter operator co_await(const Completion& c) { return {c.state()}; }
inline CompletionAwaiter operator co_await(const RoutineHandle& r) { return {r.completion().state()}; }

}  // namespace engine
