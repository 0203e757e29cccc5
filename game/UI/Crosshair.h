// Crosshair: in PC mode, the aim point at the mouse with the rounds loaded
// beside it. Ready to fire shows a full cross in `readyColor`; not ready
// (cooldown, empty) an X in a broken ring in `blockedColor`, so the state
// reads by shape as well as by colour. Hidden in touch mode, after death,
// while paused and under a fade.
#pragma once

#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Crosshair : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  engine::Asset<engine::Sprite> readySprite;
  engine::Asset<engine::Sprite> blockedSprite;
  engine::Rgba readyColor = engine::Rgba::White();
  engine::Rgba blockedColor = engine::Rgba::Red();
  engine::Ref<engine::Text> ammoText;

  void Describe(engine::Fields& f) override {
    f("image", image, engine::Field::Required);
    f("readySprite", readySprite);
    f("blockedSprite", blockedSprite);
    f("readyColor", readyColor);
    f("blockedColor", blockedColor);
    f("ammoText", ammoText);
  }
  void OnLateFrame() override;

 private:
  static bool Shown();
  static std::string LoadedRounds();
};

}  // namespace game
