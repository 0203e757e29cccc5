// One call that makes the engine ready: runs the engine's registrations (each
// component type registers itself beside its class) and installs the
// modules' services.
#pragma once

namespace engine {
void SetUpEngine();
}
