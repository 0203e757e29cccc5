// Ref<T>: a weak handle to a scene object or component. It reads as none
// once its target is destroyed; dereferencing a none handle throws, so a
// stale link is a reported error, never undefined behaviour.
#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class NoneRefError : public std::logic_error {
 public:
  NoneRefError() : std::logic_error("used a reference whose target is none or destroyed") {}
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: none converts implicitly, as a pointer would
  Ref(T* target) {        // NOLINT
    if (target) {
      life_ = target->Life();
      ptr_ = target;
    }
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  // The target, or nullptr once it is gone.
  T* Get() const { return (ptr_ && life_->alive) ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  T& Checked() const {
    T* p = Get();
    if (!p) throw NoneRefError();
    return *p;
  }

  // A handle of a derived or related type, none when the target is not one.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  std::shared_ptr<LifeToken> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine
