// Glass: a pane that shatters, once, when a bullet or a melee blow passes
// through its trigger. It neither stops nor slows what broke it.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class Glass : public engine::Component {
 public:
  engine::Ref<engine::GameObject> particle;  // template of the shards effect
  engine::Asset<engine::Sprite> brokenGlassSprite;
  engine::Ref<engine::AudioSource> audioSource;        // of the glass's own object
  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // of the glass's own object
  bool isDestroyed = false;

  void Describe(engine::Fields& f) override {
    f("particle", particle);
    f("brokenGlassSprite", brokenGlassSprite);
    f("isDestroyed", isDestroyed);
  }
  void OnStart() override;
  void OnTriggerEnter(engine::Collider2D& other) override;

 private:
  static bool CanBreak(const engine::GameObject& by);
  void Break();
};

}  // namespace game
