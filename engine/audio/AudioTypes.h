// Registers the audio module's component types (and installs its services).
#pragma once

namespace engine {
void RegisterAudioTypes();
}
