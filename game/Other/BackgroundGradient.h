// BackgroundGradient: drifts the background sprite through a palette and
// flashes it white for 0.1 s at every kill (softer, or not at all, as the
// player's flash option says).
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class BackgroundGradient : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::vector<engine::Rgba> colors;
  float colorSwitchSpeed = 1;
  float colorSwitchCooldown = 5;
  int killCourutineCounter = 0;
  int currentColor = 0;

  static inline engine::Ref<BackgroundGradient> Instance;

  void Describe(engine::Fields& f) override {
    f("spriteRenderer", spriteRenderer);
    f("colors", colors, engine::Field::NonEmpty);
    f("colorSwitchSpeed", colorSwitchSpeed, engine::Range{0, 1000});
    f("colorSwitchCooldown", colorSwitchCooldown, engine::Range{0, 3600});
    f("killCourutineCounter", killCourutineCounter);
    f("currentColor", currentColor);
  }
  void OnStart() override;
  void OnFrame() override;
  void OnKill();

 private:
  engine::Routine ColorSwitch();
  engine::Routine WhiteScreenTimer();
  static engine::Rgba FlashColor(engine::Rgba from);
};

}  // namespace game
