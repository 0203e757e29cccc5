#include "engine/audio/AudioTypes.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes() {}

}  // namespace engine
