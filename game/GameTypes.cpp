#include "game/GameTypes.h"

#include "engine/app/EngineSetup.h"
#include "engine/core/Registration.h"

namespace game {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::SetUpEngine();
  engine::Registration::Run("game");
}

}  // namespace game
