#include "game/UI/MainMenu/UpgradesSection.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

namespace game {

namespace {
const engine::Registration registration("game",
                                        [] { engine::TypeRegistry::Register<UpgradesSection>("UpgradesSection"); });
}  // namespace

}  // namespace game
