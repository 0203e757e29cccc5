/*
 * Plays a melee kill sound by cloning a template object, giving the clone's audio source the
 * weapon's clip and starting a routine that destroys the clone two seconds later. The static
 * PlayKillSound works through the registered instance and does nothing while there is none.
 */
#include "game/Other/SoundSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Statics.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "game/Weapon/MeleeWeapon.h"

namespace game {

void SoundSystem::PlayKillSound(Weapon* weapon) {
  if (!weapon || !IsMelee(weapon->Type())) return;
  auto* melee = dynamic_cast<MeleeWeapon*>(weapon);
  SoundSystem* system = instance.Get();
  // Tested before the clone is made, so a missing system or template adds nothing to the scene.
  if (!melee || !system || !system->fxPrefab) return;
  engine::GameObject& copy = system->scene().Instantiate(*system->fxPrefab.Get());
  auto* source = copy.GetComponent<engine::AudioSource>();
  if (!source) return;
  source->SetClip(melee->KillSound());
  source->Play();
  system->StartRoutine(system->DestroyLater(source, 2));
}

// The clone exists only for its sound: it goes with the audio source, so
// kills leave no empty objects behind.
engine::Routine SoundSystem::DestroyLater(engine::Ref<engine::AudioSource> source, float seconds) {
  co_await engine::WaitSeconds(seconds);
  // The source may have been destroyed during the wait, so the reference is resolved again here.
  if (engine::AudioSource* s = source.Get()) scene().Destroy(s->gameObject());
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<SoundSystem>("SoundSystem");
  engine::Statics::Register("SoundSystem.instance", SoundSystem::instance);
});
}  // namespace

}  // namespace game
