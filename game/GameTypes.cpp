#include "game/GameTypes.h"

#include "engine/app/EngineSetup.h"
#include "engine/content/Statics.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterGameTypes() {
  engine::SetUpEngine();
}

}  // namespace game
