// TilemapGradient: drifts a tile layer's tint through a palette, the same
// drift as the background's, without the kill flash.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/Tilemap.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class TilemapGradient : public engine::Component {
 public:
  engine::Ref<engine::Tilemap> spriteRenderer;  // the tile layer whose tint is driven
  std::vector<engine::Rgba> colors;
  float colorSwitchSpeed = 1;
  float colorSwitchCooldown = 5;
  int currentColor = 0;

  void Describe(engine::Fields& f) override {
    f("spriteRenderer", spriteRenderer);
    f("colors", colors, engine::Field::NonEmpty);
    f("colorSwitchSpeed", colorSwitchSpeed, engine::Range{0, 1000});
    f("colorSwitchCooldown", colorSwitchCooldown, engine::Range{0, 3600});
    f("currentColor", currentColor);
  }
  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Routine ColorSwitch();
};

}  // namespace game
