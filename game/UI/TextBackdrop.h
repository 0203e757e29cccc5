// TextBackdrop: a dark plate behind a label that shows only while the label
// has text, so that an emptied instruction leaves no empty box behind.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class TextBackdrop : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> backdrop;

  void Describe(engine::Fields& f) override {
    f("text", text, engine::Field::Required);
    f("backdrop", backdrop, engine::Field::Required);
  }
  void OnLateFrame() override;
};

}  // namespace game
