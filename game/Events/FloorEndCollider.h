// FloorEndCollider: the exit zone at the end of a floor. The player walking
// in fires `onLevelEnd` and is carried to the next floor behind a fade.
#pragma once

#include "engine/content/Fields.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"

namespace game {

class FloorEndCollider : public engine::Component {
 public:
  engine::Ref<engine::Animator> fadeAnimator;
  engine::Ref<engine::Transform> targetPlayerPosition;
  engine::SceneEvent onLevelEnd;

  void Describe(engine::Fields& f) override {
    f("fadeAnimator", fadeAnimator);
    f("targetPlayerPosition", targetPlayerPosition);
    f("onLevelEnd", onLevelEnd);
  }
  void OnTriggerEnter(engine::Collider2D& other) override;

 private:
  engine::Routine Teleport();
  bool teleporting_ = false;  // entries during the fade are ignored
};

}  // namespace game
