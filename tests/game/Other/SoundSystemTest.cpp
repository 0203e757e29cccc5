// Kill sounds: each melee kill plays on its own one-shot copy, so two kills
// in one frame overlap.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/Other/SoundSystem.h"
#include "game/Weapon/MeleeWeapon.h"
#include "tests/game/LevelWorld.h"

namespace game::testing {
namespace {

class SoundSystemTest : public LevelWorld {};

TEST_F(SoundSystemTest, TwoMeleeKillsInOneFrameOverlap) {
  LoadLevel(
      WeaponAt("Bat", "Bat", {3, 0}) + ",\n" +
      R"({ "name": "Sounds", "components": [ { "type": "SoundSystem", "fxPrefab": "@templates/KillSound.json" } ] })");
  Steps(1);
  auto& bat = Get<MeleeWeapon>("Bat");
  SoundSystem::PlayKillSound(&bat);
  SoundSystem::PlayKillSound(&bat);
  Steps(1);
  int playing = 0;
  for (engine::AudioSource* a : engine::SceneManager::activeScene()->FindAll<engine::AudioSource>())
    if (a->gameObject().name() == "KillSound" && a->isPlaying() && a->clip == bat.KillSound()) ++playing;
  EXPECT_EQ(playing, 2);
}

}  // namespace
}  // namespace game::testing
