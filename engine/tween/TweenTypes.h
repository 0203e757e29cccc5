// Registers the tween module's component types (and installs its services).
#pragma once

namespace engine {
void RegisterTweenTypes();
}
