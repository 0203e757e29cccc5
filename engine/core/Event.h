// Event: an argument-less notification with public attach and detach.
// A handler is a member function of some object; attaching the same one
// twice keeps one entry, so it runs once per Fire. Handlers whose object
// (a component or scene object) was destroyed are skipped and dropped.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Event {
 public:
  template <class C>
  void Attach(C* target, void (C::*method)()) {
    // A new object may sit at the address of a destroyed one: forget the
    // dead entries first so they do not count as this handler.
    std::erase_if(entries_, [](const Entry& e) { return e.life && !e.life->alive; });
    Key key = MakeKey(target, method);
    if (Find(key) != entries_.end()) return;
    std::shared_ptr<LifeToken> life;
    if constexpr (std::is_base_of_v<Object, C>) life = target->Life();
    entries_.push_back({key, std::move(life), [target, method] { (target->*method)(); }});
  }
  template <class C>
  void Detach(C* target, void (C::*method)()) {
    auto it = Find(MakeKey(target, method));
    if (it != entries_.end()) entries_.erase(it);
  }
  void Fire() {
    // Handlers may attach or detach while we run: iterate over a snapshot.
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (!e.life || e.life->alive) e.call();
    std::erase_if(entries_, [](const Entry& e) { return e.life && !e.life->alive; });
  }
  void Clear() { entries_.clear(); }
  size_t handlerCount() const { return entries_.size(); }

 private:
  struct Key {
    const void* target;
    unsigned char method[2 * sizeof(void*)];
    bool operator==(const Key& o) const {
      return target == o.target && std::memcmp(method, o.method, sizeof method) == 0;
    }
  };
  struct Entry {
    Key key;
    std::shared_ptr<LifeToken> life;
    std::function<void()> call;
  };
  template <class C>
  static Key MakeKey(C* target, void (C::*method)()) {
    static_assert(sizeof(method) <= sizeof(Key::method));
    Key k{};
    k.target = static_cast<const void*>(target);
    std::memcpy(k.method, &method, sizeof(method));
    return k;
  }
  std::vector<Entry>::iterator Find(const Key& key) {
    return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
  }
  std::vector<Entry> entries_;
};

}  // namespace engine
