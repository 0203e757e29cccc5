/*
 * Registers AudioSource with the type registry under its name, with Play and Stop as its named
 * operations.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes() {
  TypeRegistry::Register<AudioSource>("AudioSource", [](Operations<AudioSource>& ops) {
    ops("Play", &AudioSource::Play);
    ops("Stop", &AudioSource::Stop);
  });
}

}  // namespace engine
