// LinkHolder: publishes the level's shared links — the player's transform,
// hand socket and body animator, the corpse and blood sprites, the blood and
// muzzle-flash templates, and every weapon in the scene.
#pragma once

#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"

namespace game {

class Weapon;

// The fields take their values through Describe, while other code reads the statics. OnCreate
// copies one to the other a single time, so a field changed afterwards does not reach its static.
class LinkHolder : public engine::Component {
 public:
  engine::Ref<engine::Transform> weaponSocket;
  engine::Ref<engine::Transform> playerPosition;
  engine::Ref<engine::Animator> playerAnimator;
  std::vector<engine::Asset<engine::Sprite>> enemyDeathSprites;
  std::vector<engine::Asset<engine::Sprite>> bloodSprites;
  engine::Ref<engine::GameObject> bloodRenderer;
  engine::Ref<engine::GameObject> muzzleFlashParticle;

  static inline engine::Ref<engine::Transform> WeaponSocket;
  static inline engine::Ref<engine::Transform> PlayerPosition;
  static inline engine::Ref<engine::Animator> PlayerAnimator;
  static inline std::vector<engine::Asset<engine::Sprite>> EnemyDeathSprites;
  static inline std::vector<engine::Asset<engine::Sprite>> BloodSprites;
  static inline engine::Ref<engine::GameObject> BloodRenderer;
  // Has no matching field: OnCreate gathers it from the active objects of the scene. A weapon that
  // is created or switched on later is not added here by this class.
  static inline std::vector<engine::Ref<Weapon>> Weapons;
  static inline engine::Ref<engine::GameObject> MuzzleFlashParticle;

  void Describe(engine::Fields& f) override {
    f("weaponSocket", weaponSocket);
    f("playerPosition", playerPosition);
    f("playerAnimator", playerAnimator);
    f("enemyDeathSprites", enemyDeathSprites, engine::Field::NonEmpty);
    // PlayerController picks a random entry for the blood under a corpse; with an empty list it
    // would leave the template's own sprite in place.
    f("bloodSprites", bloodSprites, engine::Field::NonEmpty);
    f("bloodRenderer", bloodRenderer);
    f("muzzleFlashParticle", muzzleFlashParticle);
  }

  void OnCreate() override;
};

}  // namespace game
