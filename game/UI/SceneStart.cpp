/*
 * Registers SceneStart under its name; what the component does is in its header.
 */
#include "game/UI/SceneStart.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

namespace game {

namespace {
const engine::Registration registration("game", [] { engine::TypeRegistry::Register<SceneStart>("SceneStart"); });
}  // namespace

}  // namespace game
