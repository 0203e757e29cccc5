// ScoreTextObject: the floating label of one kill's points; it pops up,
// rises, lingers and shrinks away.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/TextMesh.h"

namespace game {

class ScoreTextObject : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> text;
  engine::Vec2 position;

  void Describe(engine::Fields& f) override {
    f("text", text);
    f("position", position);
  }
  void Setup(engine::Vec2 at, int scoreText);

 private:
  engine::Routine Animation();
};

}  // namespace game
