// TargetPointer: a pulsing arrow that turns toward the player's current
// objective, shown while there is one other than the player.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

class TargetPointer : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vec3 targetScale{1.25f, 1.25f, 1};
  float scaleTime = 0.5f;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the arrow

  static inline engine::Ref<TargetPointer> Instance;

  void Describe(engine::Fields& f) override {
    f("target", target);
    f("targetScale", targetScale);
    f("scaleTime", scaleTime, engine::Range{0, 3600});
    f("spriteRenderer", spriteRenderer, engine::Field::Required);
  }
  void SetTarget(engine::Transform* newTarget) { target = newTarget; }

  void OnCreate() override { Instance = this; }
  void OnStart() override;
  void OnFrame() override;

 private:
  bool HasObjective() const;
  void PointAt(const engine::Transform& objective);
  engine::Tween pulse_;  // endless; ends by itself when the arrow goes (destroy or scene change)
};

}  // namespace game
