// NukeTimer: a bomb with a countdown label. When the count runs out it
// blows (particles, sound, a camera shake) and, while still armed, grows to
// `targetSize`. Scene events arm it (StartTimer) and disarm it (StopBomb).
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

namespace game {

class NukeTimer : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> timerText;
  int timeToEscape = 10;
  float targetSize = 8;
  float growTime = 1;
  engine::Ref<engine::ParticleSystem> particles;
  engine::Ref<engine::AudioSource> sound;
  bool canExplode = false;

  void Describe(engine::Fields& f) override {
    f("timerText", timerText);
    f("timeToEscape", timeToEscape, engine::Range{-86400, 86400});
    f("targetSize", targetSize, engine::Range{0, 1000});
    f("growTime", growTime, engine::Range{0, 3600});
    f("particles", particles);
    f("sound", sound);
    f("canExplode", canExplode);
  }

  void StartTimer();
  void StopBomb();

 private:
  engine::Routine Timer();
  void Show(const std::string& text);
  void Explode();
};

}  // namespace game
