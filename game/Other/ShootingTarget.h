// ShootingTarget: a practice target of the shooting range. It stops the
// bullets that hit it, counts them and blinks.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class ShootingTarget : public engine::Component {
 public:
  int hits = 0;
  engine::Rgba hitColor{1, 0.3f, 0.3f, 1};

  void Describe(engine::Fields& f) override {
    f("hits", hits);
    f("hitColor", hitColor);
  }
  void OnTriggerEnter(engine::Collider2D& other) override;

 private:
  engine::Routine Blink();
};

}  // namespace game
