// BulletSelector: the in-level pop-up that chooses which bullet kind the
// held firearm fires. `currentIndex` is −1 for the weapon's own bullets,
// k ≥ 0 for special bullet k.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace game {

class BulletSelector : public engine::Component {
 public:
  bool isOpen = false;

  static inline int currentIndex = -1;

  void Describe(engine::Fields& f) override { f("isOpen", isOpen); }
  void OnStart() override {
    isOpen = false;
    currentIndex = -1;
  }
};

}  // namespace game
