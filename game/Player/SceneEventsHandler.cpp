/*
 * Makes the SceneEventsHandler type known to the engine's registry by name; it has no other
 * behaviour.
 */
#include "game/Player/SceneEventsHandler.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

namespace game {

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<SceneEventsHandler>("SceneEventsHandler");
});
}  // namespace

}  // namespace game
