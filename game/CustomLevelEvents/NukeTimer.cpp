/*
 * Runs a once-a-second countdown as a routine that writes each number to the label and then sets
 * off the effects. StartTimer arms and launches it; StopBomb does not end the count, it clears the
 * flag that Explode reads at zero.
 */
#include "game/CustomLevelEvents/NukeTimer.h"

#include <string>

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/Camera/CameraPositionManager.h"

namespace game {

void NukeTimer::StartTimer() {
  canExplode = true;
  StartRoutine(Timer());
}

void NukeTimer::StopBomb() {
  canExplode = false;
  // Covers a stop after the blast: clearing the flag would not end growth that has already begun.
  engine::Tweens::Kill(transform());
}

engine::Routine NukeTimer::Timer() {
  // Counts on a copy, so timeToEscape keeps its set value. With 3 the label shows 3, 2, 1 a second
  // apart, then 0 with the blast; zero or less explodes at once.
  int i = timeToEscape;
  while (i > 0) {
    Show(std::to_string(i));
    co_await engine::WaitSeconds(1);
    i -= 1;
  }
  Show("0");
  Explode();
  co_await engine::WaitSeconds(1);
  Show("");
}

void NukeTimer::Show(const std::string& text) {
  if (engine::TextMesh* label = timerText.Get()) label->SetText(text);
}

// The blast comes whether or not the bomb was stopped; only the growth needs it armed.
void NukeTimer::Explode() {
  if (engine::ParticleSystem* effect = particles.Get()) effect->Play();
  if (engine::AudioSource* source = sound.Get()) source->Play();
  if (CameraPositionManager* camera = CameraPositionManager::Instance.Get()) camera->OnShoot(1, 10);
  if (canExplode) engine::Tweens::Scale(transform(), targetSize, growTime);
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<NukeTimer>("NukeTimer", [](engine::Operations<NukeTimer>& ops) {
    ops("StartTimer", &NukeTimer::StartTimer);
    ops("StopBomb", &NukeTimer::StopBomb);
  });
});
}  // namespace

}  // namespace game
