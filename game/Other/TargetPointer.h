// TargetPointer: the arrow at the screen edge pointing to the current objective.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace game {

class TargetPointer : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;

  static inline engine::Ref<TargetPointer> Instance;

  void Describe(engine::Fields& f) override { f("target", target); }
  void OnCreate() override { Instance = this; }
};

}  // namespace game
