// ValueEvent<T>: the code side of a control's change notification — like
// engine::Event, but handlers receive the new value. Handlers whose object
// was destroyed are skipped and dropped.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class ValueEvent {
 public:
  template <class C>
  void Attach(C* target, void (C::*method)(T)) {
    Detach(target, method);
    std::shared_ptr<LifeToken> life;
    if constexpr (std::is_base_of_v<Object, C>) life = target->Life();
    entries_.push_back({target, Method(method), std::move(life), [target, method](T v) { (target->*method)(v); }});
  }
  template <class C>
  void Detach(C* target, void (C::*method)(T)) {
    std::erase_if(entries_, [&](const Entry& e) { return e.target == target && e.method == Method(method); });
  }
  // A free-standing handler (tests, tools); it stays until Clear.
  void Attach(std::function<void(T)> handler) { entries_.push_back({nullptr, {}, nullptr, std::move(handler)}); }

  void Fire(T value) {
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (!e.life || e.life->alive) e.call(value);
    std::erase_if(entries_, [](const Entry& e) { return e.life && !e.life->alive; });
  }
  void Clear() { entries_.clear(); }
  size_t handlerCount() const { return entries_.size(); }

 private:
  // A member-function pointer as comparable bytes.
  struct MethodKey {
    unsigned char bytes[2 * sizeof(void*)] = {};
    bool operator==(const MethodKey&) const = default;
  };
  template <class M>
  static MethodKey Method(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
    MethodKey k;
    std::memcpy(k.bytes, &method, sizeof(M));
    return k;
  }
  struct Entry {
    const void* target;
    MethodKey method;
    std::shared_ptr<LifeToken> life;
    std::function<void(T)> call;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
