// RotatingItem: spins a decorative object without end, one turn of
// `direction` (degrees about its local x, y, z) every `rotationSpeed`
// seconds, each turn starting again from its starting rotation.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace game {

class RotatingItem : public engine::Component {
 public:
  float rotationSpeed = 1;  // seconds per turn
  engine::Vec3 direction{0, 0, 360};

  void Describe(engine::Fields& f) override {
    f("rotationSpeed", rotationSpeed, engine::Range{0.01, 3600});
    f("direction", direction, engine::Range{-36000, 36000});
  }
  void OnStart() override;
  // The endless turn (tests watch it end with its object).
  const engine::Tween& turn() const { return turn_; }

 private:
  engine::Tween turn_;
};

}  // namespace game
