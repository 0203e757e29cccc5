// Registers the game's component types, their scene-event operations and
// the statics that outlive scenes.
#pragma once

namespace game {
void RegisterGameTypes();
}
