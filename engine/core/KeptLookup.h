// KeptLookup<V>: the answer of a lookup about one subject over a scene's
// objects and components (the components on an object, the groups above
// it), kept while the scene's structure stays the same (see
// Scene::structureVersion). A lookup asked every frame then walks the
// scene again only after something was created, activated, enabled,
// re-parented or destroyed there, or when it is asked about another
// subject. Keep the answer as Ref<T>s: it outlives the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

template <class V>
class KeptLookup {
 public:
  template <class Find>
  const V& Get(const Scene& scene, const Object& subject, Find&& find) {
    if (subject_ != subject.Life() || scene_ != scene.serial() || version_ != scene.structureVersion()) {
      value_ = std::forward<Find>(find)();
      subject_ = subject.Life();
      scene_ = scene.serial();
      version_ = scene.structureVersion();
    }
    return value_;
  }

 private:
  std::shared_ptr<LifeToken> subject_;  // held, so no later subject can share its address
  uint64_t scene_ = 0;
  uint64_t version_ = 0;
  V value_{};
};

}  // namespace engine
