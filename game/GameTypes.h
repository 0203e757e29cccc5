// Makes the game ready: the engine, then the game's registrations — each
// component registers its type, scene-event operations and statics beside
// its class.
#pragma once

namespace game {
void RegisterGameTypes();
}
