// SoundSystem: plays a melee weapon's kill sound on a one-shot copy of an
// audio source template.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class Weapon;

class SoundSystem : public engine::Component {
 public:
  engine::Ref<engine::GameObject> fxPrefab;

  static inline engine::Ref<SoundSystem> instance;

  void Describe(engine::Fields& f) override { f("fxPrefab", fxPrefab); }
  void OnStart() override { instance = this; }
  static void PlayKillSound(Weapon* weapon);

 private:
  engine::Routine DestroyLater(engine::Ref<engine::AudioSource> source, float seconds);
};

}  // namespace game
