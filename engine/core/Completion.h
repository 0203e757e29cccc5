// Completion: a one-shot "it is over" flag shared between something that
// ends (a routine, a tween) and the routines awaiting it.
#pragma once

#include <memory>

namespace engine {

class Completion {
 public:
  struct State {
    bool done = false;
  };

  Completion() : state_(std::make_shared<State>()) {}
  explicit Completion(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool done() const { return state_->done; }
  void Complete() { state_->done = true; }
  const std::shared_ptr<State>& state() const { return state_; }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine
