/*
 * Compares the entering collider's transform with the player's by address, so any collider on the
 * player's object counts, and without a player nothing fires.
 */
#include "game/Events/ActionTrigger.h"

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "game/Other/LinkHolder.h"

namespace game {

void ActionTrigger::OnTriggerEnter(engine::Collider2D& other) {
  if (&other.transform() == LinkHolder::PlayerPosition.Get()) onPlayerEnter.Invoke();
}

namespace {
const engine::Registration registration("game", [] { engine::TypeRegistry::Register<ActionTrigger>("ActionTrigger"); });
}  // namespace

}  // namespace game
